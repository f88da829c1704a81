/*
 * Fills a text view with the license agreement and ties the Next button to the accept box.
 * pageShown() rebuilds the texts in the active language, colours the box and sets Next from it; a
 * click on the box sets Next again. Back and Next only emit signals, so the page itself decides
 * nothing about what is shown afterwards.
 */
#include "shell/EulaView.h"
#include "controls/scrollers/blackRectScroller.h"

#include "controls/base/Fonts.h"
#include "controls/base/TitleColouring.h"
#include "device/UtilMethod.h"
#include "controls/base/Localized.h"
#include "ui_EulaView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <iterator>

EulaView::EulaView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::EulaView>())
{
    m_ui->setupUi(this);
    m_ui->textView->setVerticalScrollBar(new blackRectScroller);
    // setupUi() has just given the widget the size of its form, so the size can be frozen only
    // after that call.
    setFixedSize(size());

    // The page draws no background of its own, and neither does the text.
    QTextEdit* text = m_ui->textView;
    text->viewport()->setAutoFillBackground(false);
    text->setStyleSheet(QStringLiteral("QTextEdit#textView { background: transparent; border: 1px solid #EDEDED; }"));
    text->document()->setDocumentMargin(12);
    m_ui->cbAccept->setFont(pixelFont(QStringLiteral("Verdana"), 14));

    connect(m_ui->cbAccept, &QCheckBox::clicked, this, &EulaView::onAcceptClicked);
    connect(m_ui->btnBack, &QPushButton::clicked, this, &EulaView::onBackClicked);
    connect(m_ui->btnNext, &QPushButton::clicked, this, &EulaView::onNextClicked);
    awakeFromNib();
}

EulaView::~EulaView() = default;

// Runs from the constructor and not from pageShown(), so a tick survives leaving the page and
// coming back. setChecked() does not emit clicked(), which leaves Next untouched until pageShown()
// sets it.
void EulaView::awakeFromNib() { m_ui->cbAccept->setChecked(false); }

void EulaView::updateNextButton() { m_ui->btnNext->setEnabled(m_ui->cbAccept->isChecked()); }

void EulaView::pageShown()
{
    setLanguageText();
    setTextColor();
    updateNextButton();
}

void EulaView::setTextColor() { setCheckBox(m_ui->cbAccept, UtilMethod::getTitleColor()); }

void EulaView::insertEulaTerms(const QString& text, const QColor& color, int size)
{
    QTextEdit* view = m_ui->textView;
    QTextCharFormat format;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size);
    format.setFont(font);
    format.setForeground(color);
    // textCursor() hands out a copy. Setting it back afterwards leaves the view's own cursor
    // behind the new text, where the next insertion goes on.
    QTextCursor cursor = view->textCursor();
    // The text goes in as it stands: nothing of it is read as markup.
    cursor.insertText(text, format);
    view->setTextCursor(cursor);
}

void EulaView::insertEulaNewLine()
{
    QTextCursor cursor = m_ui->textView->textCursor();
    // The first call ends the paragraph and opens an empty one; the second leaves that one empty
    // as the gap and opens the paragraph for the next text.
    cursor.insertBlock();
    cursor.insertBlock();
    m_ui->textView->setTextCursor(cursor);
}

void EulaView::setLanguageText()
{
    m_ui->cbAccept->setText(L(QStringLiteral("EulaAccept")));
    m_ui->textView->setAccessibleName(L(QStringLiteral("EulaTitle")));
    m_ui->btnBack->setText(L(QStringLiteral("Button Back")));
    m_ui->btnNext->setText(L(QStringLiteral("Button Next")));

    QTextEdit* view = m_ui->textView;
    view->setReadOnly(false);
    // Without this, each further visit would append the whole agreement again behind the old one.
    view->clear();
    const QColor title = UtilMethod::getTitleColor();
    const QColor black(Qt::black);
    insertEulaTerms(L(QStringLiteral("EulaTitle")), title, 24);
    insertEulaNewLine();
    insertEulaTerms(L(QStringLiteral("EulaImportant")), black, 16);
    insertEulaNewLine();
    insertEulaTerms(L(QStringLiteral("EulaImportantText1")), black, 13);
    insertEulaNewLine();
    insertEulaTerms(L(QStringLiteral("EulaImportantText2")), black, 13);
    insertEulaNewLine();
    static const char* const terms[][2] = {
        {"EulaTerms1", "EulaTerms1Text"}, {"EulaTerms2", "EulaTerms2Text"}, {"EulaTerms3", "EulaTerms3Text"},
        {"EulaTerms4", "EulaTerms4Text"}, {"EulaTerms5", "EulaTerms5Text"}, {"EulaTerms6", "EulaTerms6Text"},
        {"EulaTerms7", "EulaTerms7Text"}, {"EulaTerms8", "EulaTerms8Text"},
    };
    const int count = int(std::size(terms));
    for (int n = 0; n < count; ++n) {
        // Heading and text back to back: the language file holds any separator.
        insertEulaTerms(L(QString::fromLatin1(terms[n][0])), black, 13);
        insertEulaTerms(L(QString::fromLatin1(terms[n][1])), black, 13);
        // No gap after the last pair: with 8 pairs, n = 7 gives 8 < 8, which is false, so the page
        // does not end in empty paragraphs.
        if (n + 1 < count)
            insertEulaNewLine();
    }

    // The insertions have left the cursor at the end of the text; cursor and scroll bar both go
    // back so that the page opens at its title.
    QTextCursor start = view->textCursor();
    start.movePosition(QTextCursor::Start);
    view->setTextCursor(start);
    view->verticalScrollBar()->setValue(0);
    view->setReadOnly(true);
}

void EulaView::onAcceptClicked() { updateNextButton(); }

void EulaView::onBackClicked() { emit showWelcomeView(); }

void EulaView::onNextClicked() { emit showInstallView(); }

void EulaView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void EulaView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }
