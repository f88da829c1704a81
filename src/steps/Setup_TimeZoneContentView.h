#pragma once
// The time-zone chooser inside the time-zone step: a drop-down button whose title is the chosen
// zone, a list that opens under the search field and filters the zones on screen (the
// recorder's, or the localized ones while it has sent none) as the user types, and an automatic
// box that asks the step for the computer's own zone.

#include "controls/furniture/ContentBox.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QTableWidget;
namespace Ui {
class Setup_TimeZoneContentView;
}

class Setup_TimeZoneContentView : public QWidget {
    Q_OBJECT
public:
    explicit Setup_TimeZoneContentView(QWidget* parent = nullptr);
    ~Setup_TimeZoneContentView() override;

    void setTimezone(const QString& zone) { timezone = zone; }
    void setTimeZoneListFromNVR(const QStringList& list) { timeZoneListFromNVR = list; }
    QString title() const;
    bool tableHidden() const;
    void setTableViewHiedden(bool hidden);
    void showErrorMessage(const QString& text);

    Q_SLOT void pageShown();

    const QStringList& displayed() const { return timeZoneListDisplayed; }
    const QStringList& localizedZones() const { return aTimeZone; }

    // Contains, ignoring case and diacritics.
    static bool containsFolded(const QString& text, const QString& part);

    void btTimeZoneClicked();
    void tableVIewClicked(int row);
    void autosetTimeZOne();
    void controlTextDidChange();

signals:
    // The user picked a zone from the list.
    void zonePicked();
    // The automatic choice was turned on: the step asks the computer for its zone.
    void getLocalTimeZoneFromUserComputer();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void applyTexts();
    // The recorder's list when it has sent one, else the localized list.
    const QStringList& listOnScreen() const;
    void reloadData();
    void filterTimeZoneArray(const QString& text);

    std::unique_ptr<Ui::Setup_TimeZoneContentView> m_ui;
    QStringList timeZoneListDisplayed;
    QStringList aTimeZone;
    QStringList timeZoneListFromNVR;
    QString timezone;
};
