#pragma once
// How tests look at what a class keeps to itself. A class whose state a test
// must see names `friend struct Probe<Class>;` and gives no accessor of its
// own; the tests specialise Probe<Class> to read it (tests/gui/support/probes.h,
// tests/unit/probes.h). No production code defines or uses a probe.

namespace platform {

template <class T> struct Probe;

} // namespace platform
