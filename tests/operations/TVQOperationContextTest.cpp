// The operation context: its fields, the notifications that reach the window in order,
// each with the values it was posted with, from any thread, the work a worker hands to
// the window thread, and the window's wait left alone between two exchanges of a link.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "OperationsTestSupport.h"
#include "TVQLinkSteps.h"
#include "TVQOperationReport.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"

namespace vq {
namespace {

using test::RecordingWindow;

// The test thread plays the window, waiting and dispatching, while a std::thread plays the worker
// that sets fields, posts and hands over work. Dispatch empties the context's queue into the
// observer and returns how many items it took, requests included. Locals that the worker changes
// without an atomic are read after join, and what the two threads share before that is atomic. The
// later tests hold back the window's wait and then check, through a wrapped transport, when
// notifications get through during real exchanges of a link.
class OperationContext : public testing::Test {
protected:
    TVQProject project;
    // Built from project, so project must stay declared above it: members are constructed in
    // declaration order.
    TVQOperationContext context{project, TVQOperationContext::kWrite};
    RecordingWindow window;
};

TEST_F(OperationContext, PercentStaysWithinZeroToHundred) {
    // Pairs of the value set and the value Percent must give back: -5 comes back as 0 and 140 as
    // 100, while 55 and the two limits themselves pass unchanged.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {55, 55}, {100, 100}, {140, 100}};
    for (const auto& [set, kept] : cases) {
        context.SetPercent(set);
        EXPECT_EQ(context.Percent(), kept) << set;
    }
}

TEST_F(OperationContext, NotificationKeepsTheValuesItWasPostedWith) {
    context.SetObserver(&window);
    context.SetStep(7);
    context.SetMessage("first");
    context.SetPercent(10);
    context.PostProgress();
    // The fields are overwritten while the first notification is still queued. If a notification
    // looked its values up at dispatch, the first one would show step 8 and "broken" instead of 7
    // and "first".
    context.SetStep(8);
    context.SetMessage("second");
    context.SetTitleModel(4);
    context.SetPort(3);
    context.PostTitle();
    context.SetMessage("broken");
    context.PostError();
    // The finished flag is captured like the other values: the error posted just before this call
    // must still arrive with it false, and the progress posted after it with it true.
    ASSERT_TRUE(context.SetFinished());
    context.PostProgress();
    EXPECT_EQ(context.Dispatch(), 4u);

    ASSERT_EQ(window.all.size(), 4u);
    EXPECT_EQ(window.all[0].kind, TVQNotification::Kind::kProgress);
    EXPECT_EQ(window.all[0].step, 7);
    EXPECT_EQ(window.all[0].message, "first");
    EXPECT_EQ(window.all[0].percent, 10);
    EXPECT_EQ(window.all[1].kind, TVQNotification::Kind::kTitle);
    EXPECT_EQ(window.all[1].titleModel, 4);
    EXPECT_EQ(window.all[1].port, 3);
    EXPECT_EQ(window.all[2].kind, TVQNotification::Kind::kError);
    EXPECT_EQ(window.all[2].message, "broken");
    EXPECT_FALSE(window.all[2].finished);
    EXPECT_TRUE(window.all[3].finished);
    // The first Dispatch took the four posts off the queue, so a second one finds nothing and
    // delivers nothing twice.
    EXPECT_EQ(context.Dispatch(), 0u);
}

TEST_F(OperationContext, WithoutAWindowNotificationsAreDropped) {
    context.PostProgress();
    context.PostError();
    EXPECT_TRUE(context.HasPending());
    // No observer has been set. The two posts are still counted and removed, so they cannot reach
    // a window that is attached later.
    EXPECT_EQ(context.Dispatch(), 2u);
    EXPECT_FALSE(context.HasPending());
}

TEST_F(OperationContext, WakeEndsAWaitWithoutANotification) {
    context.Wake();
    // The wake comes before the wait, so it has to be remembered until a wait takes it up. The
    // result tells a bare wake, false, from a queued notification, true.
    EXPECT_FALSE(context.WaitForNotification(std::chrono::seconds(30)));
    context.PostProgress();
    EXPECT_TRUE(context.WaitForNotification(std::chrono::seconds(30)));
}

TEST_F(OperationContext, NotificationsPostedOnAnotherThreadArriveInOrder) {
    context.SetObserver(&window);
    int wakeUps = 0;
    context.SetWakeUp([&wakeUps] { ++wakeUps; });
    constexpr int kCount = 2000;
    std::thread worker([this] {
        for (int i = 0; i < kCount; ++i) {
            // The fields are set before the post because the post captures them; for i = 5 the
            // window must see step 5 together with message "5", even if the worker has long moved
            // on.
            context.SetStep(i);
            context.SetMessage(std::to_string(i));
            context.PostProgress();
        }
        context.Wake();
    });
    // The window's list is filled by Dispatch on this same thread, so reading its size here needs
    // no lock. The loop goes by the count and not by the result of the wait, because a wait can
    // also end with nothing to deliver.
    while (window.all.size() < static_cast<std::size_t>(kCount)) {
        context.WaitForNotification(std::chrono::milliseconds(100));
        context.Dispatch();
    }
    worker.join();
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(window.all[static_cast<std::size_t>(i)].step, i);
        ASSERT_EQ(window.all[static_cast<std::size_t>(i)].message, std::to_string(i));
    }
    // Read after join, since the worker's posts raise it. The 2000 posts give 2000 calls although
    // Wake was called as well, so Wake does not run the wake-up function.
    EXPECT_EQ(wakeUps, kCount);
}

// A window that notes each notification's message among the requests it runs.
class OrderWindow : public RecordingWindow {
public:
    // Does not pass the notification on to the base class; the test looks at order alone, where
    // messages and requests share one sequence.
    void OnProgress(const TVQNotification& n) override { order.push_back(n.message); }
    std::vector<std::string> order;
};

TEST_F(OperationContext, WindowThreadWorkRunsAtOnceThereAndInOrderWithTheNotificationsFromAWorker) {
    bool ranHere = false;
    // Called on the window's own thread, the work runs inside the call and is never queued. Queued
    // there, it would wait for a Dispatch that this thread could not reach.
    EXPECT_TRUE(context.RunOnWindowThread([&ranHere] { ranHere = true; }));
    EXPECT_TRUE(ranHere);
    EXPECT_FALSE(context.HasPending());

    // Hides the fixture's window for the rest of the test, so the lambdas and the loop below use
    // this one.
    OrderWindow window;
    context.SetObserver(&window);
    std::thread::id ranOn;
    bool taken = false;
    std::thread worker([&] {
        context.SetMessage("before");
        context.PostProgress();
        // The worker is held here until the window thread has run the work, so "after" cannot be
        // posted earlier. The work shares the queue with the notifications, which is why "before"
        // comes out ahead of it.
        taken = context.RunOnWindowThread([&] {
            ranOn = std::this_thread::get_id();
            window.order.push_back("request");
        });
        context.SetMessage("after");
        context.PostProgress();
    });
    while (window.order.size() < 3) {
        context.WaitForNotification(std::chrono::milliseconds(100));
        context.Dispatch();
    }
    worker.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(window.order, (std::vector<std::string>{"before", "request", "after"}));
}

TEST_F(OperationContext, CancelDropsWorkNotYetTakenAndRefusesMore) {
    bool ran = false;
    // Both start as true, so a false at the end can come only from the two calls.
    bool first = true;
    bool second = true;
    std::thread worker([&] {
        first = context.RunOnWindowThread([&ran] { ran = true; });
        second = context.RunOnWindowThread([&ran] { ran = true; });
    });
    // Returns once the first request is queued. Nothing is dispatched here, so the work is still
    // untaken when Cancel comes; Cancel must then free the blocked worker with false and remove
    // the request, which is why Dispatch later returns 0.
    ASSERT_TRUE(context.WaitForNotification(std::chrono::seconds(30)));
    context.Cancel();
    worker.join();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(context.Dispatch(), 0u);
    EXPECT_FALSE(ran);
}

TEST_F(OperationContext, WorkAlreadyRunningIsWaitedForThoughCancelledMeanwhile) {
    bool inside = false;
    bool finished = false;
    bool taken = false;
    std::thread worker([&] {
        taken = context.RunOnWindowThread([&] {
            inside = context.IsRunningRequest();
            // Cancels from inside the work, when it has already been taken. The worker must still
            // wait for its end and get true, as the work may be using the worker's locals.
            context.Cancel();
            finished = true;
        });
    });
    ASSERT_TRUE(context.WaitForNotification(std::chrono::seconds(30)));
    EXPECT_EQ(context.Dispatch(), 1u);
    worker.join();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(inside);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(context.IsRunningRequest());
}

TEST_F(OperationContext, AFailureOfTheWorkReachesTheWorker) {
    std::string caught;
    std::thread worker([&] {
        try {
            // The exception is thrown on the window thread but has to come out of this call on the
            // worker. Dispatch below stands outside any try block, so it must not let the
            // exception through itself.
            context.RunOnWindowThread([] { throw std::runtime_error("module gone"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    });
    ASSERT_TRUE(context.WaitForNotification(std::chrono::seconds(30)));
    context.Dispatch();
    worker.join();
    EXPECT_EQ(caught, "module gone");
}

// ---- the hold between exchanges

using namespace std::chrono_literals;

TEST_F(OperationContext, AWindowWaitingDuringAHoldIsWokenWhenTheHoldEndsWithEveryPostInOrder) {
    context.SetObserver(&window);
    int wakeUps = 0;
    context.SetWakeUp([&wakeUps] { ++wakeUps; });
    std::atomic<bool> released{false};
    std::thread worker([&] {
        context.HoldWindowWake();
        for (int step = 1; step <= 3; ++step) {
            context.SetStep(step);
            context.PostProgress();
        }
        // Time for a window woken by a post to have noticed.
        std::this_thread::sleep_for(50ms);
        // Set before the release, so a wait that had ended early at one of the three posts would
        // find it still false.
        released = true;
        context.ReleaseWindowWake();
    });
    EXPECT_TRUE(context.WaitForNotification(30s));
    EXPECT_TRUE(released.load());
    worker.join();
    EXPECT_EQ(context.Dispatch(), 3u);
    EXPECT_EQ(window.Steps(), (std::vector<int>{1, 2, 3}));
    // The wake-up function is no wait: it still runs after every post.
    EXPECT_EQ(wakeUps, 3);
}

TEST_F(OperationContext, AHoldEndsWhenTheWorkerWaitsForTheWindowAndWhenItEnds) {
    context.SetObserver(&window);
    bool ran = false;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        context.HoldWindowWake();
        context.SetStep(1);
        context.PostProgress();
        // Ends the hold without a release. Otherwise the worker would wait for the window while
        // the window slept on, unaware of the request.
        EXPECT_TRUE(context.RunOnWindowThread([&ran] { ran = true; }));
        context.HoldWindowWake();
        context.SetStep(2);
        context.PostProgress();
        ended = true;
        context.PostEnded();
    });
    // A hold that did not end would keep each of these waits to its end.
    const auto start = std::chrono::steady_clock::now();
    // Both conditions are needed: ended may already be true while step 2 is still queued.
    while (!ended.load() || context.HasPending()) {
        context.WaitForNotification(20s);
        context.Dispatch();
    }
    worker.join();
    // The limit is half the length of one wait, so a single wait that ran its full 20 seconds
    // would exceed it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_TRUE(ran);
    EXPECT_EQ(window.Steps(), (std::vector<int>{1, 2}));
}

// A window that counts what it has been given, for a look from the worker's thread.
class CountingWindow : public RecordingWindow {
public:
    void OnProgress(const TVQNotification& n) override {
        RecordingWindow::OnProgress(n);
        // Raised after the base class has taken the notification, so a reader on the other thread
        // never sees a count ahead of what was delivered.
        ++given;
    }
    std::atomic<int> given{0};
};

// The simulated device's channel, asking at each command what the window has been given,
// and holding each reply back until the window has taken what it was woken for.
class WatchedLine : public TVQTransport {
public:
    WatchedLine(std::unique_ptr<TVQTransport> line, std::function<void()> beforeWrite,
                std::function<void()> beforeReply)
        : line_(std::move(line)), beforeWrite_(std::move(beforeWrite)), beforeReply_(std::move(beforeReply)) {}
    bool SetTimeouts(const TVQTimeouts& timeouts) override { return line_->SetTimeouts(timeouts); }
    bool SetLine(std::uint32_t baud) override { return line_->SetLine(baud); }
    bool Write(const std::uint8_t* data, std::size_t n) override {
        beforeWrite_();
        replying_ = true;
        return line_->Write(data, n);
    }
    int ReadByte() override {
        // Runs the callback at the first byte read after a Write and not again until the next one,
        // so a reply of several bytes is held back once.
        if (replying_) beforeReply_();
        replying_ = false;
        return line_->ReadByte();
    }
    void DiscardInput() override { line_->DiscardInput(); }
    std::string ErrorText() const override { return line_->ErrorText(); }

private:
    std::unique_ptr<TVQTransport> line_;
    std::function<void()> beforeWrite_;
    std::function<void()> beforeReply_;
    bool replying_ = false;
};

TEST_F(OperationContext, WhatIsPostedBetweenExchangesReachesTheWindowOnlyOnceTheNextCommandIsOut) {
    test::SimulatedDevice device(test::SimulatedDevice::Panel(4));
    CountingWindow counting;
    context.SetObserver(&counting);
    std::atomic<int> posted{0};
    std::vector<int> givenAtCommand;
    TVQOperationEnvironment environment = device.Environment();
    environment.openLink = [&](const std::string&, const TVQProject* linked) {
        auto line = std::make_unique<WatchedLine>(
            device.Simulator().MakeTransport(),
            [&] {
                // Time for a window woken by a post to have taken it.
                std::this_thread::sleep_for(50ms);
                givenAtCommand.push_back(counting.given.load());
            },
            [&] {
                const auto until = std::chrono::steady_clock::now() + 10s;
                // Holds the reply until the window has caught up with the posts; the ten seconds
                // keep a lost notification from hanging the test.
                while (counting.given.load() < posted.load() && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(1ms);
                }
            });
        return std::make_unique<TVQXComm>(std::move(line), linked);
    };
    context.SetEnvironment(environment);
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        TVQOperationReport report(context);
        const std::unique_ptr<TVQXComm> link = TVQLinkSteps::Open(report);
        ASSERT_NE(link, nullptr);
        TVQLinkSteps steps(report, *link);
        // The empty text at the end gives a fourth command with no post after it, needed to see
        // what the window had been given once "third" was posted.
        for (const char* text : {"first", "second", "third", ""}) {
            TVQStatusIdCmd command;
            EXPECT_NE(steps.Ask<TVQStatusIdResp>(command), nullptr);
            if (*text == 0) break;
            report.PostMessage(text);
            ++posted;
        }
        ended = true;
        context.PostEnded();
    });
    while (!ended.load() || context.HasPending()) {
        context.WaitForNotification(20s);
        context.Dispatch();
    }
    worker.join();
    // At each command the window has not yet been given what was posted just before it.
    ASSERT_EQ(givenAtCommand.size(), 4u);
    for (std::size_t i = 0; i < givenAtCommand.size(); ++i) {
        // The expected counts are 0, 0, 1, 2. At the third command, i = 2, "first" and "second"
        // are posted but "second" is still held, so the window has been given one.
        EXPECT_EQ(givenAtCommand[i], std::max(0, static_cast<int>(i) - 1)) << "command " << i + 1;
    }
    EXPECT_EQ(counting.Messages(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(device.Opcodes(), (std::vector<std::uint8_t>{18, 18, 18, 18}));
}

}  // namespace
}  // namespace vq
