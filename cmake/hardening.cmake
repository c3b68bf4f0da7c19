# What Debian's dpkg-buildflags adds for C++ with every hardening feature on:
# stack protector, fortified libc calls, stack clash protection, control-flow
# protection, a read-only GOT bound at start-up, and a position-independent
# executable. Optimised builds only (fortified calls need the optimiser), and
# not under the sanitizers, whose interceptors the fortified calls would bypass.
option(DUOMIRA_HARDEN "Build optimised builds with the distribution's hardening flags" ON)

if(DUOMIRA_HARDEN AND NOT DUOMIRA_SANITIZE AND NOT DUOMIRA_FUZZ AND UNIX AND NOT APPLE)
  set(optimised "$<NOT:$<CONFIG:Debug>>")
  add_compile_options(
    "$<${optimised}:-fstack-protector-strong;-fstack-clash-protection;-Wformat;-Werror=format-security>"
    # A compiler that defines its own level is overruled, not warned about.
    "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options("$<${optimised}:-fcf-protection>")
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    add_compile_options("$<${optimised}:-mbranch-protection=standard>")
  endif()
  add_link_options("$<${optimised}:LINKER:-z,relro;LINKER:-z,now>")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
