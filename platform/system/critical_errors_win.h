#pragma once
// While one of these lives, the calling thread's file-system calls report a
// drive without a medium or not ready as an error code instead of asking the
// user to insert a disk. Per thread (SetThreadErrorMode), so that a reader on
// another thread neither sees nor undoes it.

#include <windows.h>

namespace platform {

class CriticalErrorsOff {
public:
    CriticalErrorsOff() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
    ~CriticalErrorsOff() { ::SetThreadErrorMode(previous_, nullptr); }
    CriticalErrorsOff(const CriticalErrorsOff&) = delete;
    CriticalErrorsOff& operator=(const CriticalErrorsOff&) = delete;

private:
    DWORD previous_ = 0;
};

} // namespace platform
