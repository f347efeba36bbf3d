#pragma once
// The extra fees of a goods document: the dialog that stages the lines of its fee voucher, and the line editor
// that adds or changes one line of the dialog's grid. Staged lines live in Temp_fjfy under this program's
// session key and the document's system number (dyautodjh); the document's save turns them into its fee voucher
// (fjfy_Post), so that no other workstation and no other document ever sees or clears them.
#include <QDialog>
#include <QString>
#include <QVariantList>
#include <optional>

class FlexGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmjxcgl_fjfy : public QDialog {
    Q_OBJECT
public:
    explicit frmjxcgl_fjfy(QWidget* parent = nullptr);

    QString dyautodjh;  // set by the caller: the document's autodjh, the key of its staged lines
    int OK = 0;         // 1 once 确定 has staged the lines

    FlexGrid* VSFlexGrid1;
    QPushButton* cmdtj;
    QPushButton* cmdxg;
    QPushButton* cmdsc;
    QPushButton* cmdqd;
    QPushButton* cmdtc;
    QLineEdit* txthjje;
    QLineEdit* txtdjh;  // its property "Tag" holds the voucher's system number

    // Fills the grid from a statement on Temp_fjfy.
    // False when the lines could not be read.
    bool fjfysql_wgfz(const QString& sql, const QVariantList& params = {});
    // The signed total of the lines, to the amount decimals.
    double total() const;

    void cmdtj_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdqd_Click();
    void cmdtc_Click();

    // What the dialog shows, read once: before it is run (see WindowReads), or as it is first shown. False when the
    // staged lines could not be read (said, and 确定 off): the opener does not show it.
    bool load();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool Form_Load();
    void showTotal();
    bool stage(const QString& djh, const QString& autodjh, QString* error);

    bool m_loaded = false;
    bool m_read = false;
    int m_idCol = -1, m_fymcCol = -1, m_szlxCol = -1, m_jeCol = -1;
};

class frmjxcgl_fjfy_edit : public QDialog {
    Q_OBJECT
public:
    // Works on `grid`, the extra-fees dialog's grid: "Add" (or "NewAdd") appends lines, "Edit" changes its
    // current row.
    frmjxcgl_fjfy_edit(FlexGrid* grid, QWidget* parent = nullptr);

    // What tells the line editors of other voucher grids apart from this one.
    struct Texts {
        const char* formName = "frmjxcgl_fjfy_edit";
        QString newItem = QStringLiteral("新增费用...");              // the quick-add item of the name list
        QString addedAsk = QStringLiteral("费用添加成功,是否继续添加？");  // after a line was added
        // Each line added is numbered at once; otherwise the opener numbers them once the editor has closed.
        bool numberEachLine = true;
    };

    QString Editbz;

    QComboBox* cmbfymc;
    QLineEdit* txtje;
    QComboBox* cmbszlx;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    void cmbfymc_Click(int index);
    void cmdqd_Click();
    void cmdtc_Click();

    // What the dialog shows, read once: before it is run (see WindowReads), or as it is first shown.
    void load();

protected:
    frmjxcgl_fjfy_edit(FlexGrid* grid, QWidget* parent, Texts texts);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void fillNames();
    void writeRow(int row, const QString& name, double amount);

    Texts m_texts;
    FlexGrid* m_grid;
    bool m_loaded = false;
};

namespace Fjfy {
// The caller protocol of the nine goods documents: shows the dialog for the document; once its lines were staged,
// their signed total (expenses negative), which lc::fjfy_hj holds too.
std::optional<double> run(QWidget* parent, const QString& dyautodjh);
// A stored document opened for change: stages the lines of its system fee voucher under its autodjh.
bool stageStored(const QString& dyautodjh);
// A document form closes: this program's staged lines go and lc::fjfy_hj becomes 0.
bool clear();
}  // namespace Fjfy
