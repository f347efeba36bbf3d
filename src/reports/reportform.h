#pragma once
// The family of report windows: a filter bar (a warehouse, a period and a report's own filters), a row of buttons,
// one read-only grid filled once from one set-based statement, and the shared handling of the wait panel, the
// column settings, printing, export, resizing and closing. A report is a ReportKind; a window whose filters do not
// fit the bar adds them in a small subclass.
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/db.h"
#include "printing/printrequest.h"

class FlexGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportForm;
class RowReader;
class WaitNotice;
struct GridColumn;

// One grid column the statement fills: its key, the statement's field and the format of its text.
struct ReportColumn {
    enum Format { Text, Date, Quantity, Amount };
    QString key;
    QString field;  // the key itself when empty
    Format format = Text;
    // In place of the format: the text of a value that is not Null (a report that also sums the stored values).
    // It runs on the query's thread and touches no widget.
    std::function<QString(const QVariant&)> map = nullptr;
};

struct ReportKind {
    QString formName;  // of the GridSet and reportset rows
    QString caption;
    int cols = 10;                // grid columns, column 0 included
    bool sortable = true;         // a caption click sorts (the standard look)
    QStringList mergeKeys;        // columns whose equal neighbours merge after a query
    bool documentButton = false;  // "单据(&J)"
    enum DblClick { NoDblClick, WhileEnabled, Always };
    DblClick dblClick = NoDblClick;  // the grid's double-click opens the row's document
    bool settingsButton = true;      // "设置(&S)"
    int resizeMargin = 550;          // twips below the filter bar
    bool period = true;              // the period filter; a report of the present state has none
    bool warehouse = true;           // the warehouse filter
    QString warehouseName = QStringLiteral("cbockmc"), warehouseLabel = QStringLiteral("仓库名称：");
    // A second warehouse combo beside the first (the receiving one of a transfer), filled alike.
    bool secondWarehouse = false;
    QString secondName = QStringLiteral("cboshck"), secondLabel = QStringLiteral("收货仓库：");
    bool queryButton = true;  // "查询(&Q)"; without it the window re-queries on its own
    bool printButton = true;  // "打印(&P)"
    // The buttons from the left; those the window lacks are left out.
    enum class Button { Query, Document, Settings, Print, Export, Exit };
    std::vector<Button> buttons = {Button::Query, Button::Document, Button::Settings,
                                   Button::Print, Button::Export,   Button::Exit};
    // The order of the windows that put "打印(&P)" right after "查询(&Q)"; the settings button before the
    // document button or after it.
    void printAfterQuery(bool settingsFirst = false)
    {
        using B = Button;
        buttons = settingsFirst ? std::vector<B>{B::Query, B::Print, B::Settings, B::Document, B::Export, B::Exit}
                                : std::vector<B>{B::Query, B::Print, B::Document, B::Settings, B::Export, B::Exit};
    }
    // The focus order, where the window gives its own: the buttons first, from the left as the row shows them, then
    // the other controls in the order they were made (a subclass's own filters too). Tab and Shift+Tab go round it.
    // Off: the order the controls were made in, the first the user can reach having the focus as the window opens.
    bool buttonsFirst = false;
    // The control that has the focus as the window first shows, by object name; empty: the first of the order the
    // user can reach.
    QString openFocus;
    // The control given the focus as a query ends, by object name; empty: the one that had it, where the query's lock
    // took it away.
    QString focusAfterQuery;
    // The settings dialog keeps the column order (its move buttons off).
    bool fixedOrder = true;
    // A caption click sorts (numbers by value, texts by text) and the rows are numbered again from 1.
    bool sortRenumber = false;
    // The account combo cboyhzh ("银行名称：", the accounts, then "全部账户") after the period, in place of the
    // warehouse combo; it stays usable while a query runs.
    bool accountCombo = false;
    // Name and caption of the document and settings buttons.
    QString documentName = "cmddj", documentText = QStringLiteral("单据(&J)");
    QString settingsName = "cmdsz", settingsText = QStringLiteral("设置(&S)");

    // The statement and its parameters for the filters as the window shows them. An empty statement means the
    // filters are incomplete: the query then does nothing at all.
    std::function<QString(const ReportForm& form, QVariantList* params)> statement;
    std::vector<ReportColumn> columns;
    // Each statement row written out as several grid rows, one per entry, in their order: the entry's pairs name
    // the field a column key reads in that row in place of its own. Totals and the lines' marks follow the grid
    // rows. Empty: one grid row per statement row.
    using RowFields = std::vector<std::pair<QString, QString>>;  // (column key, field)
    std::vector<RowFields> rowFields;
    bool rowNumbers = false;  // 1, 2, 3 ... in column 0 once the rows are final

    // Totals, summed from the displayed cells: after each run of rows with one text in the column keyed groupKey
    // a bold row holding totalLabel in the column keyed labelKey and the sums of sumKeys; then, when grandLabel is
    // set, an empty row and the bold grand total, written also when no row was found.
    QString groupKey, labelKey, totalLabel, grandLabel;
    QStringList sumKeys;
    int labelCol = -1;           // a fixed grid column for the labels, used when labelKey is empty
    bool grandWhenEmpty = true;  // the grand total also when no row was found
    bool grandBlank = true;      // an empty row before the grand total
    // Totals from the statement's unrounded values rather than from the shown cells; the groups then follow the
    // statement's groupKey field.
    bool rawTotals = false;
    // A row whose lineField is Null stands for a group without a listable line: it is not shown, but its group
    // still gets its (zero) total row, and so does the grand total without grandWhenEmpty.
    QString lineField;
    // The grouped reports' rule: from the statement's values, "合 计:" after each group keyed groupKey (its label in
    // labelKey's column), an empty row and "总 合 计:".
    void groupTotalsFromValues(const QString& group, const QString& label, const QStringList& sums)
    {
        groupKey = group;
        labelKey = label;
        totalLabel = QStringLiteral("合 计:");
        grandLabel = QStringLiteral("总 合 计:");
        sumKeys = sums;
        rawTotals = true;
    }

    // The filters a window may add on a second row of the filter bar, each off by default.
    // A document-kind combo "cbodjlx": its items (a kind code, or -1 for every kind) and the item shown at load.
    struct KindItem {
        QString text;
        int code;
    };
    struct KindCombo {
        std::vector<KindItem> items;
        int initial = 0;
    };
    KindCombo kindCombo;
    // All partners or one picked partner ("optalldw", "optonedw", "txtdwmc" with the id in its Tag, "cmddwmc").
    enum class PartnerPick { None, Supplier, Customer, Either };
    struct PartnerChoice {
        PartnerPick pick = PartnerPick::None;
        QString allText, oneText;
    };
    PartnerChoice partnerChoice;
    // A one-item option without its item empties the grid before the query does nothing.
    bool clearWhenIncomplete = false;
    // All goods or one picked goods item ("optallsp", "optonesp", "txtspmc" with the id in its Tag, "cmdspmc").
    bool goodsChoice = false;
    // All employees or one from the list ("optallyg", "optoneyg", "cboygmc" holding the ids); the chosen employee
    // stays while the options switch.
    bool employeeChoice = false;

    // Whether the query, with the filters as they stand, reads so much that the goods are read in slices of the goods
    // list in its order (ReportSql::codeKey(spbh), id), each on a connection and a processor of its own, all from one
    // snapshot. Such a statement limits its goods with ReportForm::goodsSlice() and orders its rows by
    // codeKey(s.spbh), s.id, so that the slices' rows follow each other; it has no raw totals.
    std::function<bool(const ReportForm& form)> sliced;

    // Computed columns and removed rows, on the filled grid (before the row numbers and the merge).
    std::function<void(ReportForm& form)> finish;
    // Changes to the grid once its totals are written.
    std::function<void(ReportForm& form)> afterTotals;
    // Opens the document of a data row read-only; the row is one the statement wrote.
    std::function<void(ReportForm& form, int row)> open;
    // The print request for the filters as they stand.
    std::function<PrintRequest(const ReportForm& form)> print;
};

class ReportForm : public QWidget {
    Q_OBJECT
    // Whether the grid shows the rows of the last query, which ran: a window a command brings back lists again.
    Q_PROPERTY(bool listed READ listed)
public:
    ~ReportForm() override;

    QFrame* Frame1;                // the filter bar
    QComboBox* cbockmc;            // "全部仓库" (id 0), then the warehouses; the item data holds the id
    QComboBox* cboyhzh = nullptr;  // with accountCombo: the accounts, then "全部账户" (id 0)
    QComboBox* cboshck = nullptr;  // with secondWarehouse: "全部仓库" (id 0), then the warehouses
    QDateEdit* dtpqsrq;
    QDateEdit* dtpjzrq;
    // Null where the kind has no such button; cmdcx and cmddy are hidden instead.
    QPushButton *cmdcx, *cmddj, *cmdsz, *cmddy, *cmddc, *cmdtc;
    FlexGrid* VSFlexGrid1;
    WaitNotice* Frame2;  // "正在查询,请稍后..." while a query runs
    // The optional filters of the kind; null where the kind has none.
    QComboBox* cbodjlx = nullptr;  // the item data holds the kind code, -1 for every kind
    QRadioButton *optalldw = nullptr, *optonedw = nullptr;
    QLineEdit* txtdwmc = nullptr;  // the picked partner's name; its property "Tag" the id as text
    QPushButton* cmddwmc = nullptr;
    QRadioButton *optallsp = nullptr, *optonesp = nullptr;
    QLineEdit* txtspmc = nullptr;  // the picked goods item's name; its property "Tag" the id as text
    QPushButton* cmdspmc = nullptr;
    QRadioButton *optallyg = nullptr, *optoneyg = nullptr;
    QComboBox* cboygmc = nullptr;  // the employees; the item data holds the id

    const ReportKind& kind() const { return m_kind; }
    QString formName() const { return m_kind.formName; }

    // The chosen warehouse's id; 0 for every warehouse.
    qint64 warehouseId() const;
    qint64 secondWarehouseId() const;
    // The chosen account's id; 0 for every account (or without the account combo).
    qint64 accountId() const;
    QDate fromDate() const;
    QDate toDate() const;
    // The chosen document kind's code, -1 for every kind (and without a kind combo).
    int documentKind() const;
    // The one partner, goods item or employee chosen, or 0 for all of them (and without such a choice).
    qint64 partnerId() const;
    qint64 goodsId() const;
    qint64 employeeId() const;
    // Whether every one-item option has its item; a query without does nothing.
    bool choicesComplete() const;
    // Whether the last query ended with its statement run; false after a failure (the grid then empty).
    bool lastQueryOk() const { return m_queryOk; }
    bool listed() const { return m_listed; }
    // Whether a query is running: its statement on a thread of its own, the window locked, painting and
    // answering meanwhile. A query asked for meanwhile runs once after it, however often it was asked for.
    bool querying() const { return m_run != nullptr; }
    // Whether any report window's query is running. No report window closes meanwhile: the one that runs it, nor
    // one whose command waits for it (a drill-down, the goods ledger opened from the stock detail).
    static bool anyQuerying();
    // " AND <column> IN (the goods of the slice)" while the statement of a slice is made; empty otherwise.
    QString goodsSlice(const QString& column, QVariantList* p) const;
    // At most `n` slices per query; 0: as many as suit the engine and the processors. Tests slice a few goods.
    static void setMaxSlices(int n);
    // How many slices the last query read its statement in (1: whole).
    int slicesRead() const { return m_slicesRead; }
    // A statement of the query failed (a report's finishing step's own included): the query ends as failed, with an
    // empty grid, and says so by the failure's kind (`reason` goes to the log).
    void queryFailed(Connection::Failure kind, const QString& reason);
    // The grid column of a key, or -1.
    int col(const QString& key) const;
    // A cell of a data row read as a number (0 when it is none).
    double number(int row, const QString& key) const;
    double number(int row, int col) const;  // by column index; 0 for a column that is not there
    // A data row's cell as an id, when it holds one.
    bool rowId(int row, const QString& key, qint64* id) const;
    // A number in the format of a quantity or amount column.
    static QString quantity(double v);
    static QString amount(double v);

    // Event handlers, named after their control.
    void Form_Load();
    void cmdcx_Click();
    void cmddj_Click();
    void cmdsz_Click();
    void cmddy_Click();
    void cmddc_Click();
    void cmdtc_Click();
    void VSFlexGrid1_DblClick();
    void optalldw_Click();
    void optonedw_Click();
    void cmddwmc_Click();
    void optallsp_Click();
    void optonesp_Click();
    void cmdspmc_Click();
    void optallyg_Click();

protected:
    explicit ReportForm(ReportKind kind, QWidget* parent = nullptr);
    // A second row of the filter bar for a window's own filters.
    QHBoxLayout* extraFilters();
    // Controls a window adds that the query disables with the others; each gets back the state it had.
    void lockWithQuery(QWidget* w) { m_locked << w; }
    // A window's own filters, filled as the window loads (after the warehouses and the period).
    virtual void loadFilters() {}
    // What a window's own filters show from the database (their names, a title): read as the window loads, before
    // loadFilters, and again at the next query after a load or query that found the server out of reach, each
    // list keeping the choice shown.
    virtual void readLists() {}
    // Shows the item of `combo` whose data is `chosen`, else the item `otherwise`.
    static void keepChoice(QComboBox* combo, const QVariant& chosen, int otherwise);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    ReportKind m_kind;

private:
    // The layout and every list of the filters, read from the database.
    void readLayoutAndLists();
    // Runs the statement for the filters as they stand into the grid; true when it ran and failed.
    bool runQuery();
    void fillWarehouses(QComboBox* combo);
    void buildChoices();
    void fillAccounts();
    void setQuerying(bool on);
    QPushButton* buttonOf(ReportKind::Button role) const;
    // The kind's focus order and the focus as the window first shows, once every control is made.
    void applyFocusOrder();
    struct Run;
    // Runs the statement and appends its rows to the grid, as Grid_Append does, while the event loop runs; false
    // when it failed (queryFailed). A sliced kind's statement runs as slices() slices at once.
    // A statement row is written once per column set, `onRow` told which.
    struct Statement {
        QString sql;
        QVariantList params;
    };
    bool fillRows(const Statement& whole, const std::vector<std::vector<GridColumn>>& columns,
                  const std::function<void(const RowReader&, size_t)>& onRow);
    // The statements of `n` slices of `goods` goods items, in the goods' order.
    std::vector<Statement> sliceStatements(int n, qint64 goods);
    // How many slices the query reads its statement in, at once: as many as Processors::sideBySide() allows for
    // the processors this process may use, their idle ones and at most four, no more than the `goods` counted
    // (asked only where slices may be read); 1: whole.
    int slices(const std::function<qint64()>& goods) const;
    void takeRows(Run& run);
    void addTotals();
    // The statement's raw values behind the rows, with rawTotals: per row its group's number, whether it is a
    // line and the values of the summed keys.
    struct RawRows {
        std::vector<int> group;
        std::vector<char> line;
        std::vector<double> sums;
    };
    RawRows m_raw;
    std::shared_ptr<Run> m_run;  // the running query's
    struct Slice {
        qint64 limit = 0, offset = 0;
    };
    std::optional<Slice> m_slice;  // while a slice's statement is made
    int m_slicesRead = 1;
    bool m_queryAgain = false;   // asked for while a query ran
    QList<QWidget*> m_locked;
    std::vector<bool> m_lockedWasEnabled;
    QPointer<QWidget> m_focusBeforeQuery;  // given back when the query ends: the lock took it away
    QHBoxLayout* m_extra = nullptr;
    bool m_loaded = false;
    bool m_shown = false;
    bool m_mayClose = false;
    bool m_queryOk = true;
    bool m_listed = false;
    Connection::Failure m_failure = Connection::Failure::None;  // of the last query that failed
    QString m_failureReason;
    bool m_whole = true;  // the last load or query read all it shows
};
