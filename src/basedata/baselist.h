#pragma once
// The family of base-data list windows: one grid over one table, laid out by the list's GridSet rows, with
// add, modify and delete through the kind's edit dialog, search, refresh, layout, export, print and close.
// A kind is a small subclass that fills in a ListKind and, where it differs, overrides a hook.
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "common/rights.h"

class BaseEditor;
class Connection;
class FlexGrid;
class Recordset;
class QLabel;
class QPushButton;
struct PrintRequest;

// One test that refuses a delete while another table names the record: every "?" of `sql` takes the id.
struct UsageTest {
    QString sql;
    QString message;
    // Rows of `table` meeting `condition` ("ckid = ?"): "<what>信息中含有该<noun>记录，无法删除！".
    static UsageTest of(const QString& table, const QString& condition, const QString& what, const QString& noun);
};
// The message of the first test that finds a row for the id; empty when none does. A test that cannot run stops
// there with its failure's words in place of a message (and `failed` set, where given).
QString FirstUse(Connection& db, const std::vector<UsageTest>& tests, qint64 id, bool* failed = nullptr);

struct ListKind {
    QString formName;     // "frmjbxx_ckgl": the GridSet, reportset and search name of the list
    QString caption;      // window caption
    QString table;        // "ckglb"
    // The list query without its condition (empty: every column of the table) and the condition of the rows
    // listed (empty: all); a saved row is read back through the same query by "<table>.id".
    QString select;
    QString filter;
    QString path;         // "仓库管理": shown as "路径：基本信息\仓库管理"
    QString pathRoot = QStringLiteral("基本信息");
    // The database of the table; null: the working database. Another database (the operators') is no year's
    // data, so the closed-year rule does not apply to it.
    QString (*database)() = nullptr;
    QString noun;         // "仓库": the buttons "新增仓库(&A)", "修改仓库(&E)", "删除仓库(&D)"
    QString editorTitle;  // "仓库": the editor captions "仓库－新增" and "仓库－修改"
    int cols = 3;         // grid columns, the row-number column included
    int editRight = Rights::OtherBaseDataEdit;  // rights position of adding, changing and deleting
    QStringList keys;                           // the column keys the fill writes
    QStringList hiddenKeys;                     // columns always hidden and empty, whatever the layout says
    QString flagKey;                            // key of the default mark: "是" when sfmr is 1
    QString searchCaption;                      // empty: the list has no search button
    bool pinyinSearch = false;                  // the search dialog offers type-ahead on the initials
    bool banner = true;                         // the advertisement picture at the top
    bool refillAfterSave = false;  // the editor refills the list; otherwise it writes the saved row in place
    bool refillOnClose = false;    // the list reads its rows again whenever its editor closes
    bool refreshButton = true;     // 刷新(&R)
    bool layoutButton = true;      // 表格设置(&G)
    bool openingData = false;      // adding, changing and deleting end once the system is in use
    // One more button of the right group, before 导出 (object name, caption, width in twips); none when unnamed.
    const char* extraButton = nullptr;
    QString extraCaption;
    int extraWidthTwips = 1155;
    QString noPrinterText = QStringLiteral("您还没有安装打印机！");
    QString secondHeaderRule = QStringLiteral("PageHeader_Prtline2");  // PrintRequest::secondHeaderRule
    // Print texts of the list's own beside the list family's (none: all six head texts free).
    std::function<void(PrintRequest& req)> printTexts;
    int widthTwips = 9855, heightTwips = 7440;  // client area when the window is not maximized
    // The focus order by object names, where the list gives its own; empty: the family's (the grid, the buttons left
    // to right, 表格设置).
    QStringList tabOrder;

    QString deleteQuestion;        // empty: none
    std::vector<UsageTest> usage;  // in order; the first that finds a row refuses
    QString secondQuestion;        // asked after the usage tests (title "确认", OK and Cancel); empty: none
    QStringList deletes;           // statements run in one transaction, each "?" taking the id
};

class BaseList : public QWidget {
    Q_OBJECT
public:
    ~BaseList() override;

    FlexGrid* VSFlexGrid1;
    QPushButton* cmdxz;
    QPushButton* cmdxg;
    QPushButton* cmdsc;
    QPushButton* cmdcz = nullptr;  // search; not on every list
    QPushButton* cmdsx = nullptr;  // refresh; not on every list
    QPushButton* cmddc;
    QPushButton* cmddy;
    QPushButton* cmdtc;
    QPushButton* cmdgrid = nullptr;  // layout; not on every list
    QPushButton* cmdextra = nullptr;  // the kind's extra button
    QLabel* lblpath;
    QLabel* Imgjbxx_in = nullptr;  // advertisement picture; not on every list

    const ListKind& kind() const { return m_kind; }
    QString formName() const { return m_kind.formName; }
    QString tableName() const { return m_kind.table; }

    // The public fill method: the grid shows the rows of a query over the list's table, in its order.
    void fill(const QString& sql, const QVariantList& params = {});
    void fillAll();  // every row of the table, in the database's order
    // Index of the column keyed `key` in the layout in force (the last such column); -1 when none.
    int keyColumn(const QString& key) const;
    // The record id of a grid row; false when the row has no numeric id.
    bool rowId(int row, qint64* id) const;

    // Editors report a saved row (by id) here, so that the list shows it: refilled, or the row written in place
    // (appended after an insert, the current row rewritten after a change).
    void recordAdded(qint64 id);
    void recordChanged(qint64 id);

    // Hooks of other libraries; unset, they do nothing. The search dialog refills the list through fill().
    static inline std::function<void(BaseList* list, const QString& caption)> openSearch;
    static inline std::function<void(BaseList* list)> loadBanner;

    // Event handlers, named after their control.
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdcz_Click();
    void cmdsx_Click();
    void cmdgrid_Click();
    void cmddc_Click();
    void cmddy_Click();
    void cmdtc_Click();

protected:
    BaseList(ListKind kind, QWidget* parent = nullptr);
    // A new edit dialog of the kind, owned by the caller.
    virtual BaseEditor* newEditor() = 0;
    // The text of one cell: the field of the key's name (Null empty), the default mark by flagKey.
    virtual QString cellText(const Recordset& rs, const QString& key) const;
    // Last tests before an editor opens on a row, or before the delete question; false refuses (with a message).
    virtual bool mayModify(int row, qint64 id);
    virtual bool mayDelete(int row, qint64 id);
    // The delete after the questions, in one transaction; false with the refusal (empty: it failed).
    virtual bool deleteRecord(qint64 id, QString* refusal);

    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void applyLayout();
    bool mayChange() const;
    void openEditor(const QString& editbz, qint64 id);
    QStringList rowTexts(const Recordset& rs) const;
    QString listQuery() const;
    std::shared_ptr<Recordset> savedRow(qint64 id) const;
    // savedRow, its failure said (the record stored, the list not showing it: WindowReads::savedUnread).
    std::shared_ptr<Recordset> shownSaved(qint64 id);
    QString connStr() const;
    std::shared_ptr<Recordset> query(const QString& sql, const QVariantList& params) const;

    ListKind m_kind;
    bool m_loaded = false;
    bool m_whole = true;  // the last load or fill read all it shows
};
