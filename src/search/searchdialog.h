#pragma once
// The window both search dialogs share: the field list, the keyword box, 查询 and 退出, their keys and
// closing. A dialog fills the field list when it opens and runs its search on 查询 or Enter in the keyword
// box; it stays open, modal over its caller, until 退出 or the close box.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    // Set by the caller before the dialog is shown.
    QString SourceForm;
    QString SourceGrid = QStringLiteral("VSFlexGrid1");

    QGroupBox* Frame1;
    QComboBox* cmbcxtj;
    QLineEdit* txtgjz;
    QLabel* Label1;
    QPushButton* cmdcx;
    QPushButton* cmdtc;

    static inline const char* kAll = "全部";

    virtual void cmdcx_Click() = 0;

    // What the dialog shows, read once: before it is run (see WindowReads), or as it is first shown.
    void load();

protected:
    // The client area in twips; the frame's left and top and the buttons' top differ between the two.
    SearchDialog(QWidget* parent, int widthTwips, int heightTwips, int frameLeft, int buttonsTop);
    // Fills the field list: the dialog's captions, then "全部", which is chosen.
    virtual void Form_Load() = 0;
    // Every change of the keyword's text; nothing by default.
    virtual void txtgjz_Change() {}
    void setFields(const QStringList& captions);

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool m_loaded = false;
};
