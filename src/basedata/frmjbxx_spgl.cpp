#include "basedata/frmjbxx_spgl.h"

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
#include "basedata/formbits.h"
#include "basedata/frmjbxx_spgl_dr.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "basedata/waitnotice.h"
#include "common/frmgridset.h"
#include "core/context.h"
#include "core/grid.h"
#include "core/gridexport.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"

namespace {
const char* kForm = "frmjbxx_spgl";
const char* kGrid = "VSFlexGrid1";
constexpr int kGoodsEditRight = 6;
}  // namespace

frmjbxx_spgl::frmjbxx_spgl(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("商品管理"));
    m_panel = new CategoryPanel(CategoryKind::goods(), QStringLiteral("商品类别"), this);
    Frame1 = m_panel->Frame1;
    TreeView1 = m_panel->TreeView1;
    cmdxglb = m_panel->cmdxglb;
    cmdyclb = m_panel->cmdyclb;
    Image1 = m_panel->Image1;
    Image2 = m_panel->Image2;

    Frame2 = new QGroupBox(QStringLiteral("商品信息"), this);
    Frame2->setObjectName("Frame2");
    VSFlexGrid1 = new FlexGrid(Frame2);
    VSFlexGrid1->setObjectName(kGrid);
    (new QVBoxLayout(Frame2))->addWidget(VSFlexGrid1);
    // The wait panel stands over the grid while a fill runs.
    auto* wait = new WaitNotice(Frame2);
    wait->setGeometry(268, 204, 239, 95);
    framewait = wait;
    lblwait = wait->lblwait;
    timerwait = wait->timerwait;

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

    connect(m_panel, &CategoryPanel::NodeClick, this, &frmjbxx_spgl::fillCategory);
    connect(m_panel, &CategoryPanel::SearchRequested, this, &frmjbxx_spgl::cmdczsp_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        if (cmdxgsp->isEnabled()) cmdxgsp_Click();
    });
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });

    // Load.
    Grid_Init(VSFlexGrid1, 1, 22);
    applyLayout();
    splb_Treefz();
    if (loadBanner) loadBanner(this);
}

QWidget* frmjbxx_spgl::buildHeader()
{
    Imgjbxx_in = new QLabel(this);
    Imgjbxx_in->setObjectName("Imgjbxx_in");
    Imgjbxx_in->setFixedHeight(50);  // 750 twips; the banner picture is 12750 wide
    Imgjbxx_in->setMinimumWidth(0);
    lblpath = FormBits::label(Imgjbxx_in, "lblpath", QStringLiteral("路径：基本信息\\商品管理"));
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
    connect(chkhblb, &QCheckBox::clicked, this, &frmjbxx_spgl::chkhblb_Click);
    connect(cmdbgsz, &QPushButton::clicked, this, &frmjbxx_spgl::cmdbgsz_Click);
    return Imgjbxx_in;
}

QWidget* frmjbxx_spgl::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 0, 0);
    row->setSpacing(3);  // 40 twips
    auto make = [bar](const char* name, const char* caption) {
        QPushButton* b = FormBits::button(bar, name, QString::fromUtf8(caption));
        b->setFixedSize(81, 28);  // 1215 x 420 twips
        return b;
    };
    cmdxzsp = make("cmdxzsp", "新增商品(&A)");
    cmdxgsp = make("cmdxgsp", "修改商品(&E)");
    cmdscsp = make("cmdscsp", "删除商品(&D)");
    cmdczsp = make("cmdczsp", "查找商品(&Q)");
    cmddr = make("cmddr", "导入(&T)");
    cmddc = make("cmddc", "导出(&T)");
    cmdsx = make("cmdsx", "刷新(&R)");
    cmddy = make("cmddy", "打印(&P)");
    cmdtc = make("cmdtc", "退出(&X)");
    for (QPushButton* b : {cmdxzsp, cmdxgsp, cmdscsp, cmdczsp}) row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {cmddr, cmddc, cmdsx, cmddy, cmdtc}) row->addWidget(b);
    // Usable once the first fill has ended.
    cmd_Enable(false);

    connect(cmdxzsp, &QPushButton::clicked, this, &frmjbxx_spgl::cmdxzsp_Click);
    connect(cmdxgsp, &QPushButton::clicked, this, &frmjbxx_spgl::cmdxgsp_Click);
    connect(cmdscsp, &QPushButton::clicked, this, &frmjbxx_spgl::cmdscsp_Click);
    connect(cmdczsp, &QPushButton::clicked, this, &frmjbxx_spgl::cmdczsp_Click);
    connect(cmdsx, &QPushButton::clicked, this, &frmjbxx_spgl::cmdsx_Click);
    connect(cmddy, &QPushButton::clicked, this, &frmjbxx_spgl::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QWidget::close);
    connect(cmddc, &QPushButton::clicked, this, [this] { Grid_ToExcel(this, VSFlexGrid1, false); });
    connect(cmddr, &QPushButton::clicked, this, &frmjbxx_spgl::cmddr_Click);
    return bar;
}

void frmjbxx_spgl::cmd_Enable(bool on)
{
    for (QPushButton* b : {cmdxglb, cmdyclb, cmdxzsp, cmdxgsp, cmdscsp, cmdczsp, cmdsx, cmddy, cmdtc})
        b->setEnabled(on);
}

// The layout rows of the grid, the merged category column and the place of the id column.
void frmjbxx_spgl::applyLayout()
{
    GridSet_Load(QString::fromLatin1(kForm), VSFlexGrid1, QString::fromLatin1(kGrid));
    Grid_MergeCol(QString::fromLatin1(kForm), VSFlexGrid1, QString::fromLatin1(kGrid), QStringLiteral("sslb"));
    findIdColumn();
}

void frmjbxx_spgl::findIdColumn()
{
    m_idCol = 0;
    for (int c = 0; c < VSFlexGrid1->Cols(); ++c)
        if (VSFlexGrid1->ColKey(c) == QLatin1String("id")) m_idCol = c;
}

void frmjbxx_spgl::splb_Treefz()
{
    m_panel->Treefz();
}

void frmjbxx_spgl::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_activated) Form_Activate();
}

void frmjbxx_spgl::closeEvent(QCloseEvent* e)
{
    m_activated = false;
    QWidget::closeEvent(e);
}

void frmjbxx_spgl::Form_Activate()
{
    m_activated = true;
    repaint();  // the window is drawn before the fill holds the thread
    zcx_spxxbsql_wgfz(goodsQuery() + QStringLiteral(" ORDER BY lbkey"));
    cmd_Enable(true);
    if (!lc::hasRight(kGoodsEditRight))
        for (QPushButton* b : {cmdxzsp, cmdxgsp, cmdscsp, cmddr}) b->setEnabled(false);
    // A closed year's archive takes no new goods, deletions or imports; goods can still be looked at.
    if (lc::dqndbz == 0)
        for (QPushButton* b : {cmdxzsp, cmdscsp, cmddr}) b->setEnabled(false);
}

void frmjbxx_spgl::fillCategory(const QString& key)
{
    zcx_spxxbsql_wgfz(goodsQuery() + QStringLiteral(" WHERE lbkey LIKE ? ESCAPE '\\' ORDER BY lbkey"),
                      {Category::likePrefix(key)});
}

void frmjbxx_spgl::cmdsx_Click()
{
    fillCategory(TreeView1->selectedKey());
}

void frmjbxx_spgl::cmdxzsp_Click()
{
    const QString key = TreeView1->SelectedItem() ? TreeView1->selectedKey() : QString();
    if (key.isEmpty() || key == QLatin1String(Category::kRootKey)) {
        MsgBox::info(QStringLiteral("无法直接在顶级类别下添加商品！"), this);
        return;
    }
    if (m_panel->isSearchNode(key)) {
        MsgBox::info(QStringLiteral("添加商品时，商品类别不能为查找商品！"), this);
        return;
    }
    if (Category::hasDescendants(CategoryKind::goods(), key) != Category::Probe::No) {
        MsgBox::info(QStringLiteral("此类别下已有类别，无法添加！"), this);
        return;
    }
    frmjbxx_spgl_editsp editor(this);
    editor.Editbz = QStringLiteral("Add");
    editor.OpenerTree = TreeView1;
    editor.ListGrid = VSFlexGrid1;
    editor.setWindowTitle(QStringLiteral("商品_新增"));
    Modal::run(&editor);
    if (VSFlexGrid1->Rows() > 1) VSFlexGrid1->Select(VSFlexGrid1->Rows() - 1, 0);
    Grid_RowNo(VSFlexGrid1);
}

void frmjbxx_spgl::cmdxgsp_Click()
{
    FlexGrid* g = VSFlexGrid1;
    if (g->Rows() <= 1 || g->Row() < 1) return;
    bool ok = false;
    const int id = g->TextMatrix(g->Row(), m_idCol).trimmed().toInt(&ok);
    if (!ok) return;
    frmjbxx_spgl_editsp editor(this);
    editor.spid = id;
    editor.Editbz = QStringLiteral("Edit");
    editor.ListGrid = g;
    editor.setWindowTitle(QStringLiteral("商品_修改"));
    Modal::run(&editor);
    if (g->Rows() > 1 && g->Row() >= 1) g->Select(g->Row(), 0);
}

void frmjbxx_spgl::cmdbgsz_Click()
{
    if (!lc::isAdmin()) {
        MsgBox::info(QStringLiteral("只有系统管理员才具有此功能！"), this);
        return;
    }
    if (!GridSet_Edit(this, QString::fromLatin1(kForm), QString::fromLatin1(kGrid))) return;
    applyLayout();
    zcx_spxxbsql_wgfz(goodsQuery() + QStringLiteral(" ORDER BY lbkey"));
}

void frmjbxx_spgl::cmdczsp_Click()
{
    if (openSearch) openSearch(this, QStringLiteral("商品查询"));
}

void frmjbxx_spgl::cmddr_Click()
{
    frmjbxx_spgl_dr dlg(this);
    connect(&dlg, &frmjbxx_spgl_dr::Imported, this, &frmjbxx_spgl::cmdsx_Click);
    Modal::run(&dlg);
}

void frmjbxx_spgl::chkhblb_Click()
{
    VSFlexGrid1->setMergeCells(chkhblb->isChecked() ? FlexGrid::flexMergeFree : FlexGrid::flexMergeFixedOnly);
}

void frmjbxx_spgl::cmddy_Click()
{
    PrintRequest r = PrintRequest::forList(QString::fromLatin1(kForm));
    r.noPrinterText = QStringLiteral("您还没有安装打印机！");
    PrintRequest_Run(VSFlexGrid1, r);
}
