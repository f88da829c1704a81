#include "controls/furniture/ContentBox.h"

#include "HookView.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {
QStringList calls;
} // namespace

TEST(ContentBox, HooksRunOncePerSwapParentsFirstAndNotOnShowEvents)
{
    calls.clear();
    QWidget window;
    auto* box = new ContentBox(&window);
    box->resize(300, 200);
    window.show();

    HookView page(calls, QStringLiteral("page"));
    auto* plain = new QWidget(&page); // no hook
    new HookView(calls, QStringLiteral("child"), plain);
    HookView other(calls, QStringLiteral("other"));

    box->setContentView(&page);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("page"), QStringLiteral("child")}));
    EXPECT_EQ(page.size(), box->size());

    calls.clear();
    box->setContentView(&page); // already there
    page.hide();
    page.show(); // show events are no page-shown hook
    EXPECT_TRUE(calls.isEmpty());

    box->setContentView(&other);
    EXPECT_EQ(calls, QStringList{QStringLiteral("other")});
    EXPECT_TRUE(page.isHidden());
    EXPECT_EQ(page.parentWidget(), nullptr); // out of the window, but alive
    EXPECT_EQ(plain->parentWidget(), &page);

    calls.clear();
    box->setContentView(&page);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("page"), QStringLiteral("child")}));
    EXPECT_TRUE(other.isHidden());
    box->takeContentView(); // detach before the stack objects go
}

TEST(ContentBox, NestedBoxSwappedByAHookGetsExactlyOneCallPerPage)
{
    calls.clear();
    ContentBox outer;
    HookView navigator(calls, QStringLiteral("navigator"));
    auto* inner = new ContentBox(&navigator);
    HookView first(calls, QStringLiteral("first"));
    HookView second(calls, QStringLiteral("second"));
    inner->setContentView(&second);
    calls.clear();

    // The navigator puts "first" into its own box whenever it is shown: "second", which sat in
    // the box, is taken out before its turn and gets no call.
    navigator.onShown = [&] { inner->setContentView(&first); };
    outer.setContentView(&navigator);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("navigator"), QStringLiteral("first")}));

    // "first" already in the box: its call comes from the outer swap, once.
    outer.takeContentView();
    calls.clear();
    outer.setContentView(&navigator);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("navigator"), QStringLiteral("first")}));
    inner->takeContentView();
    outer.takeContentView();
}

TEST(ContentBox, RemoveFromSuperviewAndOverlays)
{
    calls.clear();
    ContentBox box;
    HookView page(calls, QStringLiteral("page"));
    box.setContentView(&page);
    removeFromSuperview(&page);
    EXPECT_EQ(box.contentView(), nullptr);
    EXPECT_EQ(page.parentWidget(), nullptr);

    QWidget host;
    HookView overlay(calls, QStringLiteral("overlay"));
    new QWidget(&host);
    calls.clear();
    addSubviewShown(&host, &overlay);
    EXPECT_EQ(calls, QStringList{QStringLiteral("overlay")});
    EXPECT_EQ(host.children().last(), &overlay);
    removeFromSuperview(&overlay);
}
