#pragma once
// Where to find the recorder's MAC address: an explanation, the model name and the MAC of the
// selected recorder in a red frame ("xxxxxxxxxxxx" when none is known), Close.

#include "dialogs/DiagWindowController.h"

#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class DiagMacAddress;
}

class DiagMacAddress : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagMacAddress(QWidget* parent = nullptr);
    ~DiagMacAddress() override;

    // Lower-case hex pairs joined by ":", the empty text after a rescan, or nothing when no
    // recorder was selected. Set before the window is loaded.
    void setSelectedDevicesMAC(std::optional<QString> mac) { m_selectedDevicesMAC = std::move(mac); }
    const std::optional<QString>& selectedDevicesMAC() const { return m_selectedDevicesMAC; }

    void setLanguageText();

    // The MAC line as shown: "  MAC:" and the pairs in upper case without separators.
    static QString macLine(const std::optional<QString>& mac);

public slots:
    void onCloseClicked();

protected:
    void windowDidLoad() override;

private:
    std::unique_ptr<Ui::DiagMacAddress> m_ui;
    std::optional<QString> m_selectedDevicesMAC;
};
