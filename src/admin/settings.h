#pragma once
// The administrator's settings: decimals, the company block of printouts and the custom paper.
#include <QDialog>
#include <utility>
#include <vector>

#include "platform/shownvalues.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace Admin {
inline constexpr char kSettings[] = "frmxtgl_xtsz";
inline constexpr char kCustomPaper[] = "Korvan自定义";

// Registers the settings, operator, rights, password and data initialisation forms by name.
void registerSettingsForms();
}  // namespace Admin

class frmxtgl_xtsz : public QDialog {
    Q_OBJECT
public:
    explicit frmxtgl_xtsz(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QLineEdit* txtsl;
    QLineEdit* txtje;
    QSpinBox* UpDownsl;
    QSpinBox* UpDownje;
    QLineEdit* txtdwmc;
    QLineEdit* txtdwdz;
    QLineEdit* txtlxdh;
    QLineEdit* txtlxr;
    QLineEdit* txtbz;
    QCheckBox* chksfdy;
    QLineEdit* Text1;
    QLineEdit* txtprintwidth;
    QLineEdit* txtprintheight;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // The stored settings and the paper, once: by its opener before it shows, else as it shows.
    // False when the settings row could not be read: said, and 确定 off.
    bool Form_Load();
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool replacePaper(double width, double height);
    // The settings row's columns and the boxes that show them.
    std::vector<std::pair<const char*, QWidget*>> columns() const;
    bool m_loaded = false;
    bool m_read = false;
    bool m_checking = false;
    ShownValues m_shown;  // the row as read: a save writes only the boxes changed
};
