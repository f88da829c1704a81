#pragma once
// The cloud service's terms of use in a window of their own: twenty localized blocks, each in
// its own size, joined into one read-only, scrollable text. Close ends it; nothing is called back.

#include "dialogs/DiagWindowController.h"

#include <QColor>
#include <memory>

class QPlainTextEdit;
class QPushButton;
namespace Ui {
class DiagShowEula;
}

class DiagShowEula : public DiagWindowController {
    Q_OBJECT
public:
    // One block of the text: its key, its size in points and whether an empty line follows.
    struct Block {
        const char* key;
        int size;
        bool separatorAfter;
    };
    static const Block kBlocks[20];
    // What follows a block that is not joined to the next one: one empty line.
    static const QString kSeparator;

    explicit DiagShowEula(QWidget* parent = nullptr);
    ~DiagShowEula() override;

    void setLanguageText();
    void insertEulaTerms(const QString& text, const QColor& colour, int size);
    void insertEulaNewLine();

    QPlainTextEdit* textView() const;
    QPushButton* btColse() const;

public slots:
    void onCloseClicked();

protected:
    void windowDidLoad() override;

private:
    std::unique_ptr<Ui::DiagShowEula> m_ui;
};
