// The lists and texts that scroll carry the wizard's fading scrollers: the right class on the
// right view, still moved by the wheel and the keyboard, still a scroll bar to a screen reader.
#include "StepTestSupport.h"

#include "controls/scrollers/blackRectScroller.h"
#include "controls/scrollers/summaryIPCamScoller.h"
#include "dialogs/DiagShowEula.h"
#include "shell/EulaView.h"
#include "shell/SummaryView.h"
#include "steps/Setup_SelectCamView.h"
#include "steps/Setup_SelectNvrView.h"
#include "steps/Setup_TimeZoneContentView.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The views are found by object name and typed as the common base class, since the cases mix
// tables with text editors; fillTall and the keyboard check cast further where they need to.
QAbstractScrollArea* area(QWidget* page, const char* name)
{
    return named<QAbstractScrollArea>(page, name);
}

// Makes the view's content taller than the view.
void fillTall(QAbstractScrollArea* view)
{
    // A table that already has 60 rows or more keeps its content. A shorter one is set to 60 rows
    // with an item in column 0 of each; the table owns those items. A view of some other kind
    // passes through unchanged.
    if (auto* table = qobject_cast<QTableWidget*>(view)) {
        if (table->rowCount() < 60) {
            table->setRowCount(60);
            for (int row = 0; row < 60; ++row)
                table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("row %1").arg(row)));
        }
    } else if (auto* text = qobject_cast<QTextEdit*>(view)) {
        text->setPlainText(QStringLiteral("line\n").repeated(200));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) {
        plain->setPlainText(QStringLiteral("line\n").repeated(200));
    }
}

// Sends one wheel notch (120 units) to the middle of the viewport. The negative delta scrolls
// towards the end, and sendEvent delivers it before returning, so the caller can check the bar
// straight away.
void wheelDown(QWidget* viewport)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

} // namespace

TEST(FadingScrollers, EachScrollingViewHasItsScrollerAndStillScrolls)
{
    useTexts(QStringLiteral("EN"));
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        const char* view;
        bool keys; // the view moves with the keyboard (the lists)
    };
    const Case cases[] = {
        {"recorder list", [] { return new Setup_SelectNvrView; }, "tableView", true},
        {"camera table", [] { return new Setup_SelectCamView; }, "tableView", true},
        {"time-zone list", [] { return new Setup_TimeZoneContentView; }, "timeZoneListTableView", true},
        {"terms", [] { return new EulaView; }, "textView", false},
        {"cloud terms", [] { return new DiagShowEula; }, "textView", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view and its bar belong to the page, so they go with it at the end of the turn. A
        // failed ASSERT leaves the whole test, and the remaining cases then do not run.
        std::unique_ptr<QWidget> page(c.make());
        QAbstractScrollArea* view = area(page.get(), c.view);
        page->show();
        // Showing the page does not show a child that was hidden explicitly, so the view is shown
        // as well.
        view->show();
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        fillTall(view);
        // Layout and scroll range are brought up to date by posted events; without this turn of
        // the event loop the maximum could still be 0.
        QApplication::processEvents();
        // The cast gives null for a plain QScrollBar, so this is the check that the view carries
        // the fading class.
        auto* bar = qobject_cast<blackRectScroller*>(view->verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(a11y, nullptr);
        EXPECT_EQ(a11y->role(), QAccessible::ScrollBar);

        // Starting from 0 means that a value above 0 can only come from the wheel.
        bar->setValue(0);
        wheelDown(view->viewport());
        EXPECT_GT(bar->value(), 0);
        EXPECT_DOUBLE_EQ(bar->targetAlpha(), 1.0);
        EXPECT_TRUE(bar->fadeOutTimer().isActive()); // a position change comes up fully, then fades

        if (c.keys) {
            // Only item views may set keys, as the cast is used unchecked. With row 0 current and
            // the bar at 0, Ctrl+End has the whole list to travel and must end at the maximum.
            auto* list = qobject_cast<QAbstractItemView*>(view);
            bar->setValue(0);
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(bar->value(), bar->maximum());
        }
    }
}

TEST(FadingScrollers, TheSummaryCameraGridScrollsSidewaysWithTheRoundedScroller)
{
    useTexts(QStringLiteral("EN"));
    useOfflineStepClients();
    SummaryView page;
    QAbstractScrollArea* view = area(&page, "cameraScrollView");
    auto* bar = qobject_cast<summaryIPCamScoller*>(view->horizontalScrollBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A grid wider than the view scrolls with the bar.
    QWidget* grid = page.findChild<QWidget*>(QStringLiteral("cameraDocumentView"));
    ASSERT_NE(grid, nullptr);
    page.show();
    view->show();
    // Twice the viewport's width leaves something to scroll whatever size the page gave the view:
    // a viewport 400 wide gets a grid 800 wide.
    grid->resize(view->viewport()->width() * 2, grid->height());
    QApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // Scrolling right moves the grid left under the viewport, so its x turns negative.
    EXPECT_LT(grid->x(), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar)->role(), QAccessible::ScrollBar);
}
