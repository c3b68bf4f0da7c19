#include "platform/system/worker.h"

#include "platform/system/worker_gate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace worker_detail {

namespace {

// One worker thread and the request handed to it. A thread whose request
// never ends is left to it; the worker starts another.
struct Lane {
    std::mutex mutex;
    std::condition_variable wake;
    std::shared_ptr<Request> next;
    bool busy = false;    // a request is handed over or running
    bool retired = false; // no more requests: the thread ends after its own
};

// Where the threads announce finished requests: an object of the GUI thread,
// cleared when the application goes, so a late thread posts to nothing.
struct Mailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;
};

class FinishedEvent : public QEvent {
public:
    static QEvent::Type kind() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit FinishedEvent(std::shared_ptr<Request> request)
        : QEvent(kind()), request(std::move(request)) {}
    std::shared_ptr<Request> request;
};

std::atomic<int> runningJobs{0};

// The request whose job this worker thread runs now.
thread_local const Request* runningRequest = nullptr;

void serve(const std::shared_ptr<Lane>& lane, const std::shared_ptr<Mailbox>& mailbox) {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::unique_lock lock(lane->mutex);
            lane->wake.wait(lock, [&] { return lane->next || lane->retired; });
            if (!lane->next) return;
            request = std::move(lane->next);
        }
        runningJobs.fetch_add(1);
        runningRequest = request.get();
        try {
            request->job();
        } catch (...) {
            request->error = std::current_exception();
        }
        runningRequest = nullptr;
        request->job = nullptr; // what the job held goes here, off the GUI thread
        runningJobs.fetch_sub(1);
        request->done.store(true, std::memory_order_release);
        {
            const std::lock_guard lock(mailbox->mutex);
            if (mailbox->receiver)
                QCoreApplication::postEvent(mailbox->receiver, new FinishedEvent(request));
        }
        const std::lock_guard lock(lane->mutex);
        lane->busy = false;
        if (lane->retired) return;
    }
}

// Lives on the GUI thread, a child of the application; runs the arrival of
// the current request only.
class Relay : public QObject {
public:
    Relay(std::shared_ptr<Mailbox> mailbox, QObject* parent)
        : QObject(parent), mailbox_(std::move(mailbox)) {
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->receiver = this;
    }
    ~Relay() override {
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->receiver = nullptr;
    }
    std::uint64_t current = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != FinishedEvent::kind()) return QObject::event(e);
        const std::shared_ptr<Request> request = static_cast<FinishedEvent*>(e)->request;
        if (!request->aside) {
            if (request->id != current) return true; // superseded or given up
            current = 0;
        }
        auto arrived = std::move(request->arrived);
        request->arrived = nullptr;
        if (arrived) arrived(*request);
        return true;
    }

private:
    std::shared_ptr<Mailbox> mailbox_;
};

class Worker {
public:
    ~Worker() {
        // At exit: a thread still busy is left as it is, never joined.
        if (!lane_) return;
        const std::lock_guard lock(lane_->mutex);
        lane_->retired = true;
        lane_->wake.notify_one();
    }

    void handOver(const std::shared_ptr<Request>& request) {
        Relay* relay = relayOf();
        request->id = ++lastId_;
        relay->current = request->id;
        if (const auto before = current_.lock()) before->abandoned.store(true);
        current_ = request;
        if (lane_) {
            const std::lock_guard lock(lane_->mutex);
            if (lane_->busy) {
                lane_->retired = true;
                lane_->wake.notify_one();
                lane_ = nullptr;
            }
        }
        if (!lane_) {
            auto lane = std::make_shared<Lane>();
            try {
                std::thread(serve, lane, mailbox_).detach();
            } catch (const std::system_error&) {
                throw ResourceError(QStringLiteral("Cannot start a thread"));
            }
            lane_ = std::move(lane);
        }
        const std::lock_guard lock(lane_->mutex);
        lane_->next = request;
        lane_->busy = true;
        lane_->wake.notify_one();
    }

    // A request beside the lane: a thread of its own, which ends with it.
    void handAside(const std::shared_ptr<Request>& request) {
        relayOf();
        request->aside = true;
        auto lane = std::make_shared<Lane>();
        lane->next = request;
        lane->busy = true;
        lane->retired = true;
        try {
            std::thread(serve, lane, mailbox_).detach();
        } catch (const std::system_error&) {
            throw ResourceError(QStringLiteral("Cannot start a thread"));
        }
    }

    // The request waited for is no longer current: its result is dropped.
    void drop(Request& request) {
        request.abandoned.store(true);
        if (relay_ && relay_->current == request.id) relay_->current = 0;
    }

private:
    Relay* relayOf() {
        if (!relay_) relay_ = new Relay(mailbox_, QCoreApplication::instance());
        return relay_;
    }

    std::shared_ptr<Lane> lane_;
    std::weak_ptr<Request> current_; // the last handed over
    std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
    QPointer<Relay> relay_;
    std::uint64_t lastId_ = 0;
};

Worker& worker() {
    static Worker instance;
    return instance;
}

} // namespace

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool await(const std::shared_ptr<Request>& request) {
    QEventLoop loop;
    bool arrived = false;
    request->arrived = [&](const Request&) {
        arrived = true;
        loop.exit();
    };
    worker().handOver(request);
    {
        WaitGate gate(loop);
        loop.exec(QEventLoop::DialogExec);
        request->arrived = nullptr;
        if (arrived) return true;
        worker().drop(*request);
        gate.carryOut(); // what gave the wait up, once the waiting handler has ended
    }
    return false;
}

void post(const std::shared_ptr<Request>& request, QObject* context) {
    auto arrived = std::move(request->arrived);
    request->arrived = [context = QPointer<QObject>(context),
                        arrived = std::move(arrived)](const Request& r) {
        if (context) arrived(r);
    };
    worker().handOver(request);
}

void postAside(const std::shared_ptr<Request>& request, QObject* context) {
    auto arrived = std::move(request->arrived);
    request->arrived = [context = QPointer<QObject>(context),
                        arrived = std::move(arrived)](const Request& r) {
        if (context) arrived(r);
    };
    worker().handAside(request);
}

void throwGivenUp() {
    throw AbortError(QStringLiteral("Operation aborted"));
}

} // namespace worker_detail

bool workerJobRunning() {
    return worker_detail::runningJobs.load() > 0;
}

bool jobAbandoned() {
    const worker_detail::Request* request = worker_detail::runningRequest;
    return request && request->abandoned.load();
}

} // namespace platform
