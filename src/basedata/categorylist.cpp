#include "basedata/categorylist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorypanel.h"
#include "basedata/categorytree.h"
#include "common/formbits.h"
#include "common/frmgridset.h"
#include "common/grid.h"
#include "common/gridexport.h"
#include "common/gridfill.h"
#include "common/listframe.h"
#include "common/waitnotice.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"

namespace {
const char* kGrid = "VSFlexGrid1";

}  // namespace

CategoryList::CategoryList(const CategoryListKind& kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(kind.formName);
    setWindowTitle(QString::fromUtf8(kind.caption));
    const CategoryKind& tree = *kind.tree;
    m_panel = new CategoryPanel(tree, QString::fromUtf8(tree.rootText), this);
    Frame1 = m_panel->Frame1;
    TreeView1 = m_panel->TreeView1;
    cmdxglb = m_panel->cmdxglb;
    cmdyclb = m_panel->cmdyclb;
    Image1 = m_panel->Image1;
    Image2 = m_panel->Image2;

    Frame2 = new QGroupBox(QString::fromUtf8(kind.itemFrame), this);
    Frame2->setObjectName("Frame2");
    VSFlexGrid1 = new FlexGrid(Frame2);
    VSFlexGrid1->setObjectName(kGrid);
    Grid_KeepWhole(VSFlexGrid1);  // filled, and written by its editors
    (new QVBoxLayout(Frame2))->addWidget(VSFlexGrid1);
    // The wait panel stands over the grid while a fill runs.
    framewait = new WaitNotice(Frame2);
    framewait->setGeometry(268, 204, 239, 95);
    lblwait = framewait->lblwait;
    timerwait = framewait->timerwait;

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(m_panel);
    middle->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 1, 16, 8);
    layout->addWidget(buildHeader());
    layout->addLayout(middle, 1);
    layout->addWidget(buildButtons());
    setMinimumSize(800, 533);  // 12000 x 8000 twips

    connect(m_panel, &CategoryPanel::NodeClick, this, &CategoryList::fillCategory);
    connect(m_panel, &CategoryPanel::SearchRequested, this, &CategoryList::search);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        if (m_modify->isEnabled()) modify_Click();
    });
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });

    // Load. What the server out of reach kept from it is said, and read again, as the window first shows.
    WindowReads reads;
    Grid_Init(VSFlexGrid1, 1, kind.cols);
    applyLayout();
    Treefz();
    m_whole = reads.whole();
}

CategoryList::~CategoryList() = default;

QString CategoryList::formName() const
{
    return QString::fromLatin1(m_kind.formName);
}

QWidget* CategoryList::buildHeader()
{
    Imgjbxx_in = new QLabel(this);
    Imgjbxx_in->setObjectName("Imgjbxx_in");
    Imgjbxx_in->setFixedHeight(50);  // 750 twips; the banner picture is 12750 wide
    Imgjbxx_in->setMinimumWidth(0);
    lblpath = FormBits::label(Imgjbxx_in, "lblpath", QString::fromUtf8(m_kind.path));
    chkhblb = new QCheckBox(QStringLiteral("合并类别"), Imgjbxx_in);
    chkhblb->setObjectName("chkhblb");
    cmdbgsz = FormBits::button(Imgjbxx_in, "cmdbgsz", QStringLiteral("表格设置(&G)"));
    cmdbgsz->setFixedSize(91, 28);
    auto* row = new QHBoxLayout(Imgjbxx_in);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(lblpath);
    row->addStretch(1);
    row->addWidget(chkhblb);
    row->addSpacing(3);
    row->addWidget(cmdbgsz);
    connect(chkhblb, &QCheckBox::clicked, this, &CategoryList::chkhblb_Click);
    connect(cmdbgsz, &QPushButton::clicked, this, &CategoryList::cmdbgsz_Click);
    return Imgjbxx_in;
}

QWidget* CategoryList::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 0, 0);
    row->setSpacing(3);  // 40 twips
    auto make = [bar](const QString& name, const QString& caption, int widthTwips) {
        QPushButton* b = FormBits::button(bar, name.toLatin1().constData(), caption);
        // The designed width, wider where the caption needs it.
        b->setFixedHeight(px(420));
        b->setMinimumWidth(px(widthTwips));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return b;
    };
    const QString noun = QString::fromUtf8(m_kind.noun);
    const QString suffix = QString::fromLatin1(m_kind.suffix);
    const int left = m_kind.leftWidth, right = m_kind.rightWidth;
    m_add = make("cmdxz" + suffix, "新增" + noun + "(&A)", left);
    m_modify = make("cmdxg" + suffix, "修改" + noun + "(&E)", left);
    m_delete = make("cmdsc" + suffix, "删除" + noun + "(&D)", left);
    m_find = make("cmdcz" + suffix, "查找" + noun + "(&Q)", left);
    if (m_kind.debtButton) cmdqk = make("cmdqk", QStringLiteral("欠款明细(&S)"), 1215);
    cmddr = make("cmddr", QStringLiteral("导入(&T)"), right);
    cmddc = make("cmddc", QStringLiteral("导出(&T)"), right);
    cmdsx = make("cmdsx", QStringLiteral("刷新(&R)"), right);
    cmddy = make("cmddy", QStringLiteral("打印(&P)"), right);
    cmdtc = make("cmdtc", QStringLiteral("退出(&X)"), right);
    for (QPushButton* b : {m_add, m_modify, m_delete, m_find}) row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {cmdqk, cmddr, cmddc, cmdsx, cmddy, cmdtc})
        if (b) row->addWidget(b);
    // Usable once the first fill has ended.
    cmd_Enable(false);

    connect(m_add, &QPushButton::clicked, this, &CategoryList::add_Click);
    connect(m_modify, &QPushButton::clicked, this, &CategoryList::modify_Click);
    connect(m_delete, &QPushButton::clicked, this, &CategoryList::deleteCurrent);
    connect(m_find, &QPushButton::clicked, this, &CategoryList::search);
    if (cmdqk) connect(cmdqk, &QPushButton::clicked, this, &CategoryList::cmdqk_Click);
    connect(cmdsx, &QPushButton::clicked, this, &CategoryList::cmdsx_Click);
    connect(cmddy, &QPushButton::clicked, this, &CategoryList::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, [this] { ListFrame::close(this); });
    connect(cmddc, &QPushButton::clicked, this, [this] { Grid_ToExcel(this, VSFlexGrid1, false); });
    connect(cmddr, &QPushButton::clicked, this, &CategoryList::importItems);
    return bar;
}

void CategoryList::cmd_Enable(bool on)
{
    for (QPushButton* b : {cmdxglb, cmdyclb, m_add, m_modify, m_delete, m_find, cmdsx, cmddy, cmdtc}) b->setEnabled(on);
}

// The layout rows of the grid, the merged category column and the place of the id column.
void CategoryList::applyLayout()
{
    GridSet_Load(formName(), VSFlexGrid1, QString::fromLatin1(kGrid));
    Grid_MergeCol(formName(), VSFlexGrid1, QString::fromLatin1(kGrid), QStringLiteral("sslb"));
    m_idCol = -1;
    for (int c = 0; c < VSFlexGrid1->Cols(); ++c)
        if (VSFlexGrid1->ColKey(c) == QLatin1String("id")) m_idCol = c;
}

void CategoryList::Treefz()
{
    m_panel->Treefz();
}

void CategoryList::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_activated) Form_Activate();
}

void CategoryList::closeEvent(QCloseEvent* e)
{
    m_activated = false;
    QWidget::closeEvent(e);
}

void CategoryList::Form_Activate()
{
    m_activated = true;
    repaint();  // the window is drawn before the fill holds the thread
    WindowReads reads;
    readAgain();
    fillAll();
    m_whole = reads.finish(this);
    cmd_Enable(true);
    if (!lc::hasRight(m_kind.editRight))
        for (QPushButton* b : {m_add, m_modify, m_delete, cmddr}) b->setEnabled(false);
    // A closed year's archive takes no new items, deletions or imports; items can still be looked at.
    if (lc::dqndbz == 0)
        for (QPushButton* b : {m_add, m_delete, cmddr}) b->setEnabled(false);
}

void CategoryList::fillAll()
{
    QVariantList params;
    const QString sql = itemsQuery(nullptr, &params);
    fillGrid(sql, params);
}

void CategoryList::fillCategory(const QString& key)
{
    QVariantList params;
    const QString sql = itemsQuery(&key, &params);
    fillGrid(sql, params);
}

void CategoryList::cmdsx_Click()
{
    WindowReads reads;
    readAgain();
    fillCategory(TreeView1->selectedKey());
    m_whole = reads.finish(this);
}

void CategoryList::readAgain()
{
    if (m_whole) return;
    applyLayout();
    const QString chosen = TreeView1->selectedKey();
    Treefz();
    if (QTreeWidgetItem* node = TreeView1->node(chosen)) TreeView1->select(node);
    m_whole = true;  // until the watch that reads it again says otherwise
}

void CategoryList::fillGrid(const QString& ssql, const QVariantList& params)
{
    // A fill of its own (a node click, a search) says the server out of reach too, and brings back the layout;
    // the tree comes back with the refresh.
    WindowReads reads;
    if (!m_whole) applyLayout();
    FlexGrid* g = VSFlexGrid1;
    std::vector<GridColumn> columns;
    for (int c = 0; c < g->Cols(); ++c) {
        QString field;
        const Format f = cellFormat(g->ColKey(c), &field);
        if (field.isEmpty()) continue;
        if (f == Format::Text)
            columns.push_back({c, field});
        else
            columns.push_back({c, field, GridColumn::Number, f == Format::Quantity ? lc::xsws : lc::jews});
    }
    framewait->begin();
    Grid_Fill(g, ssql, params, columns);
    framewait->end();
    if (!reads.finish(this)) m_whole = false;
}

bool CategoryList::currentId(qint64* id) const
{
    const FlexGrid* g = VSFlexGrid1;
    if (g->Rows() <= 1 || g->Row() < 1 || m_idCol < 0) return false;
    bool ok = false;
    *id = g->TextMatrix(g->Row(), m_idCol).trimmed().toLongLong(&ok);
    return ok;
}

// Items go into leaf categories only: never the root, the search node or a category with sub-categories.
void CategoryList::add_Click()
{
    const QString key = TreeView1->SelectedItem() ? TreeView1->selectedKey() : QString();
    if (key.isEmpty() || key == QLatin1String(Category::kRootKey)) {
        MsgBox::info(QString::fromUtf8(m_kind.rootRefusal), this);
        return;
    }
    if (m_panel->isSearchNode(key)) {
        MsgBox::info(QString::fromUtf8(m_kind.searchRefusal), this);
        return;
    }
    if (Category::refused(Category::hasDescendants(*m_kind.tree, key), QStringLiteral("此类别下已有类别，无法添加！"),
                          this))
        return;
    openAdd();
    if (VSFlexGrid1->Rows() > 1) VSFlexGrid1->Select(VSFlexGrid1->Rows() - 1, 0);
    Grid_RowNo(VSFlexGrid1);
}

void CategoryList::modify_Click()
{
    qint64 id = 0;
    if (!currentId(&id)) return;
    openEdit(id);
    FlexGrid* g = VSFlexGrid1;
    if (g->Rows() > 1 && g->Row() >= 1) g->Select(g->Row(), 0);
}

void CategoryList::cmdqk_Click()
{
    qint64 id = 0;
    if (currentId(&id)) debtQuery(id);
}

void CategoryList::cmdbgsz_Click()
{
    if (!lc::isAdmin()) {
        MsgBox::info(QStringLiteral("只有系统管理员才具有此功能！"), this);
        return;
    }
    if (!GridSet_Edit(this, formName(), QString::fromLatin1(kGrid))) return;
    applyLayout();
    fillAll();
}

void CategoryList::chkhblb_Click()
{
    VSFlexGrid1->setMergeCells(chkhblb->isChecked() ? FlexGrid::flexMergeFree : FlexGrid::flexMergeFixedOnly);
}

void CategoryList::cmddy_Click()
{
    PrintRequest r = PrintRequest::forList(formName());
    r.noPrinterText = QString::fromUtf8(m_kind.noPrinter);
    r.secondHeaderRule = QString::fromLatin1(m_kind.secondHeaderRule);
    PrintRequest_Run(VSFlexGrid1, r);
}

void CategoryList::deleteRow(qint64 /*id*/, const std::function<QString(Connection&)>& refusal, const QString& question,
                             const std::vector<std::pair<QString, QVariantList>>& statements, const QString& failure)
{
    if (!lc::hasRight(m_kind.editRight) || lc::dqndbz == 0) {
        MsgBox::info(QStringLiteral("无此权限，请与管理员联系！"), this);
        return;
    }
    QString error;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &error);
    const QString where = formName() + " delete";
    if (!c) {
        MsgBox::info(
            failure + DbFailure::report(where, DbFailure::openFailure(ConnStr_Main()), error, DbFailure::kUnchanged),
            this);
        return;
    }
    // A test that could not run is said as the delete's failure, as one that could not open is.
    const auto refused = [&] {
        QString why = refusal(*c);
        if (!why.isEmpty() && c->lastFailure() != Connection::Failure::None)
            why = failure + DbFailure::report(where, *c, DbFailure::kUnchanged);
        return why;
    };
    QString why = refused();
    if (!why.isEmpty()) {
        MsgBox::info(why, this);
        return;
    }
    if (MsgBox::show(question, MsgBox::OKCancel, MsgBox::Question, QStringLiteral("确认"), this) != MsgBox::Ok) return;
    bool ok = c->begin();
    if (ok) why = refused();
    ok = ok && why.isEmpty();
    for (const auto& [sql, params] : statements) ok = ok && c->exec(sql, params);
    if (!ok || !c->commit()) {
        const QString said = why.isEmpty() ? failure + DbFailure::report(where, *c, DbFailure::kUnchanged) : why;
        c->rollback();
        MsgBox::info(said, this);
        return;
    }
    FlexGrid* g = VSFlexGrid1;
    g->RemoveItem(g->Row());
    Grid_RowNo(g);
}
