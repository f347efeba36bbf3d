#pragma once
// The price line editor: the modal dialog in which one line (goods, quantity, unit price, amount, note) of a
// goods document is added or changed. It finds the goods by typing or through the goods pick, proposes purchase
// prices (orders, receipts, returns, borrowing) or sale prices (sales orders, deliveries, returns, retail), keeps
// the amount equal to quantity times price, and writes the line into its document form's grid by column key. It
// never touches the database's documents.
#include <QDialog>

class DropDown;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// One member of the family: the editor's form name, its captions and the prices it proposes; the stock documents'
// editors carry no price and take each goods item once per document.
struct LineEditorKind {
    const char* formName;
    const char* addCaption;
    const char* editCaption;
    bool sale = false;    // sale prices (preset yssj, the sale-price pick) instead of purchase prices
    bool retail = false;  // Tab from the price box skips its button; Esc in the goods box closes the editor
    bool prices = true;      // unit price, its pick and the line amount
    bool goodsOnce = false;  // "Add" refuses goods the document already holds
    // Prices proposed from the goods' moving-average cost pjjj (assembly, other in/out): a pick from the type-ahead
    // list takes it when it is not 0. The pick dialog then proposes the preset purchase price, replaced by pjjj when
    // that is not 0 (CostOverPreset), or pjjj alone, 0 included (CostOnly).
    enum Proposal { Preset, CostOverPreset, CostOnly };
    Proposal proposal = Preset;
    bool priceButton = true;  // the price pick beside the unit price
    bool goodsButtonLast = false;          // Tab reaches the goods pick after 退出 (other in/out)
    const char* unitCaption = "单  位：";  // the stock documents without prices: "单位："
};
extern const LineEditorKind kOrderLineEditor;    // frmjxcgl_cgdhd_edit
extern const LineEditorKind kReceiptLineEditor;  // frmjxcgl_cgrkd_edit
extern const LineEditorKind kReturnLineEditor;   // frmjxcgl_cgthd_edit
extern const LineEditorKind kLendLineEditor;     // frmjxcgl_jrjcd_edit
extern const LineEditorKind kSalesOrderLineEditor;   // frmjxcgl_xsdhd_edit
extern const LineEditorKind kDeliveryLineEditor;     // frmjxcgl_xsckd_edit
extern const LineEditorKind kSalesReturnLineEditor;  // frmjxcgl_xsthd_edit
extern const LineEditorKind kRetailLineEditor;       // frmjxcgl_lsckd_edit
extern const LineEditorKind kLossLineEditor;         // frmjxcgl_bsbyd_edit: no prices, each goods once
extern const LineEditorKind kTransferLineEditor;     // frmjxcgl_ckdbd_edit: no prices, each goods once
// The assembly's consumed and produced lines: prices proposed from the average cost, purchase prices picked.
extern const LineEditorKind kAssemblyInEditor;   // frmjxcgl_spczd_qedit
extern const LineEditorKind kAssemblyOutEditor;  // frmjxcgl_spczd_hedit
extern const LineEditorKind kInOutLineEditor;        // frmjxcgl_qtcrkd_edit: the average cost, no price pick

class PriceLineEditor : public QDialog {
    Q_OBJECT
public:
    // `grid` is the document form's line grid, read in "Edit" and written on confirming.
    PriceLineEditor(const LineEditorKind& kind, FlexGrid* grid, QWidget* parent = nullptr);

    // Loads the dialog for `editbz` ("Add" or "Edit"), with the kind's caption, and runs it modally.
    static void open(const LineEditorKind& kind, FlexGrid* grid, const QString& editbz, QWidget* parent);

    QString Editbz;
    QString dqspbh;  // the code of the goods on the line

    QLineEdit* txtspmc;
    QPushButton* cmdspmc;
    QLineEdit* txtdw;
    QLineEdit* txtsl;
    QLineEdit* txtdj;
    QPushButton* cmddj;
    QLineEdit* txtggxh;
    QLineEdit* txthj;
    QLineEdit* txtbz;
    QPushButton* cmdedit;
    QPushButton* cmdtc;
    FlexGrid* VSFlexGrid1;  // the goods drop-down

    void Form_Load();
    void hj_Calc();
    void cmdspmc_Click();
    void cmddj_Click();
    void cmdedit_Click();
    void cmdtc_Click() { reject(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void goodsPicked(int row);
    void writeRow(int row);
    bool onDocument(qint64 spid) const;
    void clearEntry();
    bool arrowKey(QLineEdit* box, int key);

    const LineEditorKind& m_kind;
    FlexGrid* m_doc;
    DropDown* m_drop;
    bool m_loading = false;
};
