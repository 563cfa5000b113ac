// The operation context: its fields, the notifications that reach the window in order,
// each with the values it was posted with, from any thread, and the work a worker hands
// to the window thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "OperationsTestSupport.h"

namespace vq {
namespace {

using test::RecordingWindow;

class OperationContext : public testing::Test {
protected:
    TVQProject project;
    TVQOperationContext context{project, TVQOperationContext::kWrite};
    RecordingWindow window;
};

TEST_F(OperationContext, PercentStaysWithinZeroToHundred) {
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
    context.SetStep(8);
    context.SetMessage("second");
    context.SetTitleModel(4);
    context.SetPort(3);
    context.PostTitle();
    context.SetMessage("broken");
    context.PostError();
    context.SetFinished();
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
    EXPECT_EQ(context.Dispatch(), 0u);
}

TEST_F(OperationContext, WithoutAWindowNotificationsAreDropped) {
    context.PostProgress();
    context.PostError();
    EXPECT_TRUE(context.HasPending());
    EXPECT_EQ(context.Dispatch(), 2u);
    EXPECT_FALSE(context.HasPending());
}

TEST_F(OperationContext, WakeEndsAWaitWithoutANotification) {
    context.Wake();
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
            context.SetStep(i);
            context.SetMessage(std::to_string(i));
            context.PostProgress();
        }
        context.Wake();
    });
    while (window.all.size() < static_cast<std::size_t>(kCount)) {
        context.WaitForNotification(std::chrono::milliseconds(100));
        context.Dispatch();
    }
    worker.join();
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(window.all[static_cast<std::size_t>(i)].step, i);
        ASSERT_EQ(window.all[static_cast<std::size_t>(i)].message, std::to_string(i));
    }
    EXPECT_EQ(wakeUps, kCount);
}

// A window that notes each notification's message among the requests it runs.
class OrderWindow : public RecordingWindow {
public:
    void OnProgress(const TVQNotification& n) override { order.push_back(n.message); }
    std::vector<std::string> order;
};

TEST_F(OperationContext, WindowThreadWorkRunsAtOnceThereAndInOrderWithTheNotificationsFromAWorker) {
    bool ranHere = false;
    EXPECT_TRUE(context.RunOnWindowThread([&ranHere] { ranHere = true; }));
    EXPECT_TRUE(ranHere);
    EXPECT_FALSE(context.HasPending());

    OrderWindow window;
    context.SetObserver(&window);
    std::thread::id ranOn;
    bool taken = false;
    std::thread worker([&] {
        context.SetMessage("before");
        context.PostProgress();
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
    bool first = true;
    bool second = true;
    std::thread worker([&] {
        first = context.RunOnWindowThread([&ran] { ran = true; });
        second = context.RunOnWindowThread([&ran] { ran = true; });
    });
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

}  // namespace
}  // namespace vq
