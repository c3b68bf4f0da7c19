#pragma once
// Work that can hang on a file system (folder listings, link following,
// picture-file reads) runs on one worker thread, never on the GUI thread.
//
// The GUI thread hands a job to the worker and either waits for it in a local
// event loop (offGuiThread) or asks for its result later (offGuiThreadThen).
// While it waits, the GUI thread goes on painting and dispatching timer ticks,
// and takes only Escape, the window's cancel button and its close box: each
// gives the wait up and is then carried out as usual, once the handler that
// waited has ended, so no handler ever runs inside another. Other input is not
// taken. After a short moment the wait cursor shows.
//
// Each job supersedes the ones before it: a result that arrives after a later
// job was handed over, or after its wait was given up, is dropped. A job that
// never ends keeps its thread; the next job gets a new one. At exit nothing
// waits for a worker thread.
//
// A job must own what it uses (capture by value): it may outlive its caller.

#include "platform/base/errors.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform {

namespace worker_detail {

struct Request {
    std::function<void()> job; // runs on the worker
    std::exception_ptr error;  // what the job threw, written on the worker
    std::atomic<bool> done{false};
    // Set on the GUI thread once the result will be dropped (given up or
    // superseded), read by the job through jobAbandoned().
    std::atomic<bool> abandoned{false};
    std::uint64_t id = 0;
    bool aside = false; // on a thread of its own: never superseded, supersedes nothing
    // The GUI thread's, run on it once the job is done, while the request is current.
    std::function<void(const Request&)> arrived;
};

// True on the GUI thread of a running application; elsewhere jobs run where
// they are called.
bool onGuiThread();
// Hands request over and waits for it; false when the wait was given up.
bool await(const std::shared_ptr<Request>& request);
// Hands request over; its arrived() runs on the GUI thread unless superseded
// or context is gone.
void post(const std::shared_ptr<Request>& request, QObject* context);
// The same on a thread of its own, beside the worker.
void postAside(const std::shared_ptr<Request>& request, QObject* context);
[[noreturn]] void throwGivenUp();

} // namespace worker_detail

// Whether a job is running on a worker thread now (a slow read, or one that
// never ends).
bool workerJobRunning();

// True inside a worker job whose result will be dropped, so that a long read
// can stop at its next step; false anywhere else.
bool jobAbandoned();

// Runs job on the worker and returns what it returns, or throws what it threw.
// A wait given up throws AbortError (the silent kind).
template <class T, class Job> T offGuiThread(Job job) {
    if (!worker_detail::onGuiThread()) return job();
    auto result = std::make_shared<std::optional<T>>();
    auto request = std::make_shared<worker_detail::Request>();
    request->job = [job = std::move(job), result]() mutable { result->emplace(job()); };
    if (!worker_detail::await(request)) worker_detail::throwGivenUp();
    if (request->error) std::rethrow_exception(request->error);
    return std::move(**result);
}

namespace worker_detail {
// job on another thread through post (the worker's queue, or a thread of its
// own); then done(result) on the GUI thread. Off the GUI thread, at once.
template <class T, class Job, class Done, class Post>
void runThen(QObject* context, Job job, Done done, Post post) {
    auto result = std::make_shared<std::optional<T>>();
    auto request = std::make_shared<Request>();
    request->job = [job = std::move(job), result]() mutable { result->emplace(job()); };
    request->arrived = [result, done = std::move(done)](const Request& r) mutable {
        if (!r.error) done(std::move(**result));
    };
    if (onGuiThread()) {
        post(request, context);
        return;
    }
    try {
        request->job();
    } catch (...) {
        request->error = std::current_exception();
    }
    request->arrived(*request);
}
} // namespace worker_detail

// Runs job on the worker; then, on the GUI thread, done(result), unless a later
// job superseded it, job threw, or context is gone by then.
template <class T, class Job, class Done>
void offGuiThreadThen(QObject* context, Job job, Done done) {
    worker_detail::runThen<T>(context, std::move(job), std::move(done), &worker_detail::post);
}

// Runs job on a thread of its own, beside the worker's jobs: it supersedes
// none of them and none supersedes it. Then, on the GUI thread, done(result),
// unless job threw or context is gone by then. For what the program reads of
// itself in the background (the mount table), which no wait of the user's
// may drop or be dropped by.
template <class T, class Job, class Done>
void besideGuiThreadThen(QObject* context, Job job, Done done) {
    worker_detail::runThen<T>(context, std::move(job), std::move(done), &worker_detail::postAside);
}

} // namespace platform
