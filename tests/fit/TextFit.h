#pragma once
// Finds texts that do not fit: every widget of a window is painted, one at a time, into a paint
// device that only writes down the text runs it is given, with the font, place and clip the
// control drew them with. A run that its clip (the control's own rect, the rect the control
// drew it into, the parents' rects) cuts is a text that needs more room than its control gives
// it; runs of different controls that meet are texts drawn over each other, and a run under a
// button painted later is a text hidden by that button.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace textfit {

struct Run {
    QString text;
    QRectF rect;     // the glyphs' box, in the window's coordinates
    QRectF clip;     // what the painter let through, in the window's coordinates
    QWidget* widget = nullptr;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        int lead = 0;
        while (lead < text.size() && text.at(lead).isSpace())
            ++lead;
        const QString body = text.mid(lead).trimmed();
        if (body.isEmpty())
            return;
        const QFontMetricsF fm(item.font());
        const qreal x = p.x() + fm.horizontalAdvance(text.left(lead));
        const QRectF local(x, p.y() - item.ascent(), fm.horizontalAdvance(body), item.ascent() + item.descent());
        QPainter* painter = this->painter();
        const QTransform t = painter->combinedTransform();
        QRectF clip = bounds;
        if (painter->hasClipping())
            clip = clip.intersected(t.mapRect(painter->clipBoundingRect()));
        runs.push_back({body, t.mapRect(local).translated(offset), clip.translated(offset), widget});
    }

    std::vector<Run> runs;
    QRectF bounds;  // the widget's own rect, in its coordinates
    QPointF offset; // the widget's place in the window
    QWidget* widget = nullptr;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QWidget* like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_like->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_like->logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QWidget* m_like;
};

// A widget whose inner text scrolls or is typed by a person: not a text the layout must hold.
inline bool scrollsItsText(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

inline bool insideScrolling(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (scrollsItsText(p))
            return true;
        if (p->parentWidget() && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()->parentWidget())
            && p->parentWidget() == static_cast<const QAbstractScrollArea*>(p->parentWidget()->parentWidget())->viewport())
            return true;
    }
    return false;
}

// What of the widget the window shows: its rect cut by every parent's, in window coordinates. A
// list's viewport counts as the end of the chain: rows scrolled out are not cut texts.
inline QRectF shownRect(QWidget* w, QWidget* window)
{
    QRectF r(w->mapTo(window, QPoint(0, 0)), QSizeF(w->size()));
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r = r.intersected(QRectF(p->mapTo(window, QPoint(0, 0)), QSizeF(p->size())));
        if (p == window)
            break;
        if (qobject_cast<QAbstractScrollArea*>(p->parentWidget()))
            break;
    }
    return r;
}

// The control's class and its path of object names (unnamed parents skipped).
inline QString describe(const QWidget* w)
{
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(p->objectName());
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), path.join(QLatin1Char('/')));
}

inline bool isAncestor(const QWidget* a, const QWidget* b)
{
    for (const QWidget* p = b; p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// The widgets of the window that show, in painting order (a widget before its children).
inline std::vector<QWidget*> paintingOrder(QWidget* window)
{
    std::vector<QWidget*> order;
    std::function<void(QWidget*)> visit = [&](QWidget* w) {
        if (!w->isVisible())
            return;
        // Faded out entirely: on screen, but nothing of it shows.
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()); fade && fade->opacity() <= 0.0)
            return;
        order.push_back(w);
        for (QObject* o : w->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
                visit(c);
    };
    visit(window);
    return order;
}

// Paints the widget alone into the device, whose engine then holds the text runs it drew.
inline void record(RecordingDevice& device, QWidget* w, QWidget* window)
{
    RecordingEngine& e = device.engine;
    e.runs.clear();
    e.bounds = QRectF(QPointF(0, 0), QSizeF(w->size()));
    e.offset = QPointF(w->mapTo(window, QPoint(0, 0)));
    e.widget = w;
    QPainter painter(&device);
    w->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
}

// Every text the window shows now, each run with the control that drew it (describe()); texts a
// person types or that scroll in a field are left out.
inline std::vector<std::pair<QString, QString>> shownTexts(QWidget* window)
{
    std::vector<std::pair<QString, QString>> texts;
    RecordingDevice device(window);
    for (QWidget* w : paintingOrder(window)) {
        if (scrollsItsText(w) || (insideScrolling(w, window) && scrollsItsText(w->parentWidget())))
            continue;
        record(device, w, window);
        for (const Run& run : device.engine.runs)
            texts.emplace_back(describe(w), run.text);
    }
    return texts;
}

// Everything that does not fit in the window as it is shown now, one line per fault. `excused`
// answers whether a fault (the widget and its text) is a named exception.
// `overlays` names controls that are drawn over the page on purpose (a busy box, a drop-down list):
// what lies under them is hidden by design, not overlapped.
inline QStringList faults(QWidget* window, const std::function<bool(const QWidget*, const QString&)>& excused = {},
                          const QStringList& overlays = {})
{
    constexpr qreal kSlack = 1.5;        // antialiasing and rounding of the glyph box
    constexpr qreal kButtonPadding = 3; // the least room between a caption and its button's edge
    QStringList found;
    RecordingDevice device(window);
    std::vector<Run> all;
    const std::vector<QWidget*> order = paintingOrder(window);
    for (QWidget* w : order) {
        if (scrollsItsText(w))
            continue;
        RecordingEngine& e = device.engine;
        record(device, w, window);
        const bool scrolled = insideScrolling(w, window);
        QRectF shown = shownRect(w, window);
        const QRectF whole(QPointF(w->mapTo(window, QPoint(0, 0))), QSizeF(w->size()));
        if (qobject_cast<QAbstractButton*>(w) && !scrolled
            && (shown.width() < whole.width() - kSlack || shown.height() < whole.height() * 2 / 3)
            && !(excused && excused(w, QString())))
            found << QStringLiteral("%1 is cut by the edge of its parent").arg(describe(w));
        // A push button's caption keeps clear of its edges (a flat one is a link: its text is all).
        if (auto* push = qobject_cast<QPushButton*>(w); push && !push->isFlat())
            shown = shown.intersected(whole.adjusted(kButtonPadding, 0, -kButtonPadding, 0));
        for (Run& run : e.runs) {
            QRectF clip = scrolled ? run.clip : run.clip.intersected(shown);
            const bool cut = run.rect.left() < clip.left() - kSlack || run.rect.right() > clip.right() + kSlack
                || (!scrolled && (run.rect.top() < clip.top() - kSlack || run.rect.bottom() > clip.bottom() + kSlack));
            const auto* label = qobject_cast<const QLabel*>(w);
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            const QString own = label ? label->text() : button ? button->text() : QString();
            const bool elided = run.text.contains(QChar(0x2026)) && !own.isEmpty() && !own.contains(QChar(0x2026))
                && w->toolTip().isEmpty();
            if ((cut || elided) && !(excused && excused(w, run.text)))
                found << QStringLiteral("%1 \"%2\" %3: text (%4,%5 %6x%7) shown only in (%8,%9 %10x%11)")
                             .arg(describe(w), run.text, elided ? QStringLiteral("elided") : QStringLiteral("cut"))
                             .arg(run.rect.x(), 0, 'f', 0).arg(run.rect.y(), 0, 'f', 0)
                             .arg(run.rect.width(), 0, 'f', 0).arg(run.rect.height(), 0, 'f', 0)
                             .arg(clip.x(), 0, 'f', 0).arg(clip.y(), 0, 'f', 0)
                             .arg(clip.width(), 0, 'f', 0).arg(clip.height(), 0, 'f', 0);
            if (!scrolled)
                run.rect = run.rect.intersected(clip);
            if (!run.rect.isEmpty() && !scrolled)
                all.push_back(run);
        }
    }
    auto meets = [&](const QRectF& a, const QRectF& b) {
        const QRectF i = a.intersected(b);
        return i.width() > kSlack && i.height() > kSlack * 2;
    };
    auto paintedAfter = [&](QWidget* a, QWidget* b) {
        return std::find(order.begin(), order.end(), b) > std::find(order.begin(), order.end(), a);
    };
    std::erase_if(all, [&](const Run& run) {
        for (QWidget* o : order)
            if (overlays.contains(o->objectName()) && !isAncestor(o, run.widget) && paintedAfter(run.widget, o)
                && meets(run.rect, shownRect(o, window)))
                return true;
        return false;
    });
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Run& a = all[i];
            const Run& b = all[j];
            if (a.widget == b.widget || isAncestor(a.widget, b.widget) || isAncestor(b.widget, a.widget))
                continue;
            if (meets(a.rect, b.rect) && !(excused && (excused(a.widget, a.text) || excused(b.widget, b.text))))
                found << QStringLiteral("%1 \"%2\" overlaps %3 \"%4\"").arg(describe(a.widget), a.text, describe(b.widget), b.text);
        }
        // A button painted later hides what lies under it.
        const Run& a = all[i];
        for (QWidget* w : order) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (!button || button == a.widget || isAncestor(button, a.widget) || isAncestor(a.widget, button)
                || !paintedAfter(a.widget, button))
                continue;
            if (meets(a.rect, shownRect(button, window)) && !(excused && excused(a.widget, a.text)))
                found << QStringLiteral("%1 \"%2\" lies under the button %3").arg(describe(a.widget), a.text, describe(button));
        }
    }
    found.removeDuplicates();
    return found;
}

inline bool inside(const QWidget* w, const QStringList& names)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (names.contains(p->objectName()))
            return true;
    return false;
}

// The lines a word-wrapped label shows, each with its text (its runs joined by spaces) and width.
struct Line {
    QString text;
    qreal left = 0, right = 0, bottom = 0;
};

inline std::vector<Line> wrappedLines(RecordingDevice& device, QWidget* label, QWidget* window)
{
    constexpr qreal kSlack = 1.5;
    record(device, label, window);
    std::vector<Line> lines;
    for (const Run& run : device.engine.runs) {
        if (lines.empty() || run.rect.top() >= lines.back().bottom - kSlack) {
            lines.push_back({run.text, run.rect.left(), run.rect.right(), run.rect.bottom()});
            continue;
        }
        Line& line = lines.back();
        line.text += QLatin1Char(' ') + run.text;
        line.left = std::min(line.left, run.rect.left());
        line.right = std::max(line.right, run.rect.right());
        line.bottom = std::max(line.bottom, run.rect.bottom());
    }
    return lines;
}

// The word-wrapped labels of the window that show now.
inline std::vector<QLabel*> wrappedLabels(QWidget* window)
{
    std::vector<QLabel*> labels;
    for (QWidget* w : paintingOrder(window))
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap() && !insideScrolling(w, window))
            labels.push_back(label);
    return labels;
}

// Spaces and hyphens as a reader sees them: the non-breaking kinds read as the plain ones.
inline QString plainBreaks(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x2011), QLatin1Char('-'));
}

// Labels that wrap into two lines of which the second holds only a word or a few characters: a
// break a reader notices, where even lines read better. Only labels inside the controls named in
// `balanced` are looked at: those that size their box to the text and so can break it evenly.
// Texts written without spaces between words (Chinese, Japanese) are left out.
inline QStringList loneLastLines(QWidget* window, const QStringList& balanced)
{
    QStringList found;
    RecordingDevice device(window);
    for (QLabel* label : wrappedLabels(window)) {
        if (!inside(label, balanced))
            continue;
        const std::vector<Line> lines = wrappedLines(device, label, window);
        if (lines.size() != 2 || lines[0].text.count(QLatin1Char(' ')) < 2)
            continue;
        const Line& last = lines[1];
        if (!last.text.trimmed().contains(QLatin1Char(' ')) || last.right - last.left < (lines[0].right - lines[0].left) / 5)
            found << QStringLiteral("%1 \"%2\" leaves \"%3\" alone on its last line")
                         .arg(describe(label), lines[0].text, last.text);
    }
    return found;
}

// Names (of a device, of a model) that a wrapped label breaks over two lines although a line of
// the label could hold them whole.
inline QStringList brokenNames(QWidget* window, const QStringList& names)
{
    QStringList found;
    RecordingDevice device(window);
    for (QLabel* label : wrappedLabels(window)) {
        for (const QString& name : names) {
            if (!plainBreaks(label->text()).contains(name)
                || QFontMetricsF(label->font()).horizontalAdvance(name) > label->contentsRect().width())
                continue;
            const std::vector<Line> lines = wrappedLines(device, label, window);
            if (std::none_of(lines.begin(), lines.end(), [&](const Line& l) { return plainBreaks(l.text).contains(name); }))
                found << QStringLiteral("%1 breaks the name \"%2\" over two lines").arg(describe(label), name);
        }
    }
    return found;
}

} // namespace textfit
