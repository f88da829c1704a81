/*
 * Registers lambdas with a NotificationCenter, posts by name and checks who was called. The
 * counters and lists are read right after post returns and no event loop runs, so delivery has to
 * happen inside post.
 */
#include "platform/NotificationCenter.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

TEST(NotificationCenter, DeliversInRegistrationOrderWithObjectAndUserInfo)
{
    NotificationCenter center;
    QObject a, b, poster;
    QStringList seen;
    center.addObserver(&a, "changeReminder", [&](const Notification& n) {
        seen << "a:" + n.userInfo.value("steps").toString();
        EXPECT_EQ(n.object, &poster);
    });
    center.addObserver(&b, "changeReminder", [&](const Notification& n) { seen << "b:" + n.userInfo.value("steps").toString(); });
    center.addObserver(&b, "other", [&](const Notification&) { seen << "other"; });
    // Only the two observers of this name may add to the list; the one registered for "other"
    // would show as a third entry.
    center.post("changeReminder", &poster, {{"steps", "hdd"}});
    EXPECT_EQ(seen, QStringList({"a:hdd", "b:hdd"}));
}

TEST(NotificationCenter, DestroyedAndRemovedObserversAreNotCalled)
{
    NotificationCenter center;
    int calls = 0;
    auto gone = std::make_unique<QObject>();
    QObject kept, removed;
    center.addObserver(gone.get(), "n", [&](const Notification&) { ++calls; });
    center.addObserver(&kept, "n", [&](const Notification&) { ++calls; });
    center.addObserver(&removed, "n", [&](const Notification&) { ++calls; });
    // The first observer dies without being removed, so the center itself has to notice. Of three
    // registrations only kept's is left, hence one call.
    gone.reset();
    center.removeObserver(&removed);
    center.post("n");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, SenderFilterAndRemovalDuringDelivery)
{
    NotificationCenter center;
    QObject first, second, sender, otherSender;
    int firstCalls = 0, secondCalls = 0;
    center.addObserver(&first, "n", [&](const Notification&) {
        ++firstCalls;
        center.removeObserver(&second); // removed while the post is under way: not called
    });
    center.addObserver(&second, "n", [&](const Notification&) { ++secondCalls; });
    QObject filtered;
    int filteredCalls = 0;
    center.addObserver(&filtered, "n", [&](const Notification&) { ++filteredCalls; }, &sender);
    // The first post reaches first, which removes second before its turn; filtered waits for
    // another sender. The second post reaches first and filtered, so the counts are 2, 0 and 1.
    center.post("n", &otherSender);
    center.post("n", &sender);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(filteredCalls, 1);
}
