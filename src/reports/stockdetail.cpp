#include "reports/stockdetail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categorykind.h"
#include "basedata/categorypanel.h"
#include "basedata/categorytree.h"
#include "common/frmgridset.h"
#include "common/grid.h"
#include "common/listframe.h"
#include "common/rights.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "core/sqllike.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "reports/reportsql.h"
#include "reports/stockreports.h"

namespace {
using C = ReportColumn;
const char* kLayoutForm = "frmjbxx_spgl";  // the goods list's layout rows, shared
const char* kGrid = "VSFlexGrid1";

// The goods columns with their category; over every warehouse the stock and the two prices of the goods, in one
// warehouse that warehouse's stock and no prices.
QString goodsColumns(bool oneWarehouse)
{
    return QStringLiteral(
               "SELECT s.id, l.nkey, l.ntext, s.spmc, s.spbh, s.pysz, s.spdw, s.ggxh, s.tm, s.sb, s.bz, s.sxbj, "
               "s.xxbj, s.fjsx1, s.fjsx2, s.fjsx3, s.fjsx4, ") +
           (oneWarehouse ? "k.kcsl AS dqsl, NULL AS pjjj, NULL AS pjsj" : "s.dqsl, s.pjjj, s.pjsj");
}

const char* kGoods = " FROM spxxb s INNER JOIN spxxb_lb l ON s.lbkey = l.nkey";

// The alarm conditions, by the item of cbokcbj; a limit of 0 is none, a stock equal to its limit no alarm.
const char* alarmCondition(int item)
{
    switch (item) {
        case 1:
            return "(s.dqsl > s.sxbj AND s.sxbj <> 0) OR (s.dqsl < s.xxbj AND s.xxbj <> 0)";
        case 2:
            return "s.dqsl < s.xxbj AND s.xxbj <> 0";
        case 3:
            return "s.dqsl > s.sxbj AND s.sxbj <> 0";
        default:
            return nullptr;
    }
}

ReportKind stockDetailKind()
{
    ReportKind k;
    k.formName = kLayoutForm;
    k.caption = QStringLiteral("库存明细");
    k.cols = 22;
    k.mergeKeys = {"sslb"};
    k.period = false;
    k.queryButton = false;
    k.printButton = false;
    k.settingsName = "cmdbgsz";
    k.settingsText = QStringLiteral("表格设置(&G)");
    k.dblClick = ReportKind::Always;
    k.rowNumbers = true;
    k.sortRenumber = true;
    k.columns = {{"id"},
                 {"lbkey", "nkey"},
                 {"sslb", "ntext"},
                 {"spmc"},
                 {"spbh"},
                 {"pysz"},
                 {"spdw"},
                 {"ggxh"},
                 {"tm"},
                 {"sb"},
                 {"bz"},
                 {"dqsl", "", C::Quantity},
                 {"pjjj", "", C::Amount},
                 {"pjsj", "", C::Amount},
                 {"sxbj", "", C::Quantity},
                 {"xxbj", "", C::Quantity},
                 {"fjsx1"},
                 {"fjsx2"},
                 {"fjsx3"},
                 {"fjsx4"}};
    // The goods ledger of the row's goods item; in every listing the id column holds the goods id.
    k.open = [](ReportForm& f, int row) {
        qint64 spid = 0;
        if (f.rowId(row, "id", &spid)) FormRegistry::instance<frmbbcx_kcmx_cgxs>()->showGoods(spid);
    };
    return k;
}
}  // namespace

frmbbcx_kcmx::frmbbcx_kcmx(QWidget* parent) : ReportForm(stockDetailKind(), parent)
{
    setObjectName(Reports::kStockDetail);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setMinimumSize(px(12000), px(8000));

    // The filter bar: path, alarm list, warehouse list, then merging and the layout button.
    lblpath = new QLabel(QStringLiteral("路径：报表查询\\库存明细"), Frame1);
    lblpath->setObjectName("lblpath");
    cbokcbj = new QComboBox(Frame1);
    cbokcbj->setObjectName("cbokcbj");
    cbokcbj->setMinimumWidth(px(2000));
    chkhblb = new QCheckBox(QStringLiteral("合并类别"), Frame1);
    chkhblb->setObjectName("chkhblb");
    auto* bar = static_cast<QHBoxLayout*>(Frame1->layout()->itemAt(0)->layout());
    bar->insertWidget(0, lblpath);
    bar->insertSpacing(1, px(300));
    bar->insertWidget(2, new QLabel(QStringLiteral("库存报警："), Frame1));
    bar->insertWidget(3, cbokcbj);
    bar->insertSpacing(4, px(200));
    bar->insertWidget(bar->indexOf(cmdsz), chkhblb);
    cmddc->hide();
    cmdtc->hide();

    // The category pane beside the goods frame.
    m_panel = new CategoryPanel(CategoryKind::goods(), QStringLiteral("商品类别"), this);
    m_panel->cmdxglb->hide();
    m_panel->cmdyclb->hide();
    TreeView1 = m_panel->TreeView1;
    Image1 = m_panel->Image1;
    Image2 = m_panel->Image2;
    goodsFrame = new QGroupBox(QStringLiteral("商品信息"), this);
    goodsFrame->setObjectName("Frame2");
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->removeWidget(VSFlexGrid1);
    auto* inGoods = new QVBoxLayout(goodsFrame);
    inGoods->addWidget(VSFlexGrid1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_panel);
    body->addWidget(goodsFrame, 1);
    outer->addLayout(body, 1);

    // The goods list's wait notice in place of the reports' one.
    delete Frame2;
    Frame2 = new WaitNotice(this);
    Frame2->setObjectName("framewait");
    Frame2->resize(px(3000), px(700));

    m_kind.statement = [this](const ReportForm& f, QVariantList* p) {
        if (m_listing == Listing::Warehouse) {
            p->append(f.warehouseId());
            return goodsColumns(true) +
                   " FROM ckglb c INNER JOIN ckglb_mx k ON c.id = k.ckid INNER JOIN spxxb s ON k.spid = s.id"
                   " INNER JOIN spxxb_lb l ON s.lbkey = l.nkey WHERE k.ckid = ? ORDER BY " +
                   ReportSql::codeKey("s.spbh") + ", s.id";
        }
        if (m_listing == Listing::Alarm) {
            // A goods item without a price row raises no alarm.
            return goodsColumns(false) + kGoods + " INNER JOIN spxxb_jg j ON s.id = j.spid WHERE " +
                   alarmCondition(cbokcbj->currentIndex()) + " ORDER BY s.lbkey, s.id";
        }
        const QString key = TreeView1->selectedKey();
        if (m_listing == Listing::All || key.isEmpty()) return goodsColumns(false) + kGoods + " ORDER BY s.lbkey, s.id";
        p->append(SqlLike::startsWith(key));
        return goodsColumns(false) + kGoods + " WHERE " + SqlLike::like("s.lbkey") + " ORDER BY s.lbkey, s.id";
    };

    disconnect(cmdsz, &QPushButton::clicked, this, &ReportForm::cmdsz_Click);
    connect(cmdsz, &QPushButton::clicked, this, &frmbbcx_kcmx::cmdbgsz_Click);
    // Each list starts a listing of its own, so none of them takes a choice while one is being read.
    lockWithQuery(cbokcbj);
    lockWithQuery(chkhblb);
    lockWithQuery(TreeView1);
    connect(cbockmc, &QComboBox::activated, this, &frmbbcx_kcmx::cbockmc_Click);
    connect(cbokcbj, &QComboBox::activated, this, &frmbbcx_kcmx::cbokcbj_Click);
    connect(chkhblb, &QCheckBox::clicked, this, &frmbbcx_kcmx::chkhblb_Click);
    connect(m_panel, &CategoryPanel::NodeClick, this, &frmbbcx_kcmx::TreeView1_NodeClick);
    connect(VSFlexGrid1, &FlexGrid::MouseUp, this, [this](int button) {
        if (button == 2) ListFrame::close(this);
    });
    resize(px(12000), px(8000));
}

void frmbbcx_kcmx::readLists()
{
    // "全部仓库" comes last, the warehouses in their stored order before it.
    const int chosen = cbockmc->currentIndex();
    cbockmc->removeItem(0);
    cbockmc->addItem(QStringLiteral("全部仓库"), qint64(0));
    cbockmc->setCurrentIndex(chosen > 0 ? chosen - 1 : cbockmc->count() - 1);
    m_panel->Treefz();
}

void frmbbcx_kcmx::loadFilters()
{
    cbokcbj->clear();
    cbokcbj->addItems({QStringLiteral("全部商品"), QStringLiteral("全部报警商品"), QStringLiteral("低于下限报警商品"),
                       QStringLiteral("高于上限报警商品")});
    fill(Listing::All);
}

// The listings exclude one another: each resets the other lists without querying for them.
void frmbbcx_kcmx::fill(Listing listing)
{
    m_listing = listing;
    if (listing != Listing::Warehouse) cbockmc->setCurrentIndex(cbockmc->count() - 1);
    if (listing != Listing::Alarm) cbokcbj->setCurrentIndex(0);
    cmdcx_Click();
    chkhblb_Click();
}

void frmbbcx_kcmx::cbockmc_Click()
{
    fill(warehouseId() != 0 ? Listing::Warehouse : Listing::Category);
}

void frmbbcx_kcmx::cbokcbj_Click()
{
    fill(alarmCondition(cbokcbj->currentIndex()) ? Listing::Alarm : Listing::Category);
}

void frmbbcx_kcmx::TreeView1_NodeClick(const QString&)
{
    fill(Listing::Category);
}

void frmbbcx_kcmx::chkhblb_Click()
{
    VSFlexGrid1->setMergeCells(chkhblb->isChecked() ? FlexGrid::flexMergeFree : FlexGrid::flexMergeFixedOnly);
}

// The layout is the goods list's, so only the administrator changes it; after a saved change every goods item is
// listed again, the lists keeping their choice.
void frmbbcx_kcmx::cmdbgsz_Click()
{
    if (!lc::isAdmin()) {
        MsgBox::info(QStringLiteral("只有系统管理员才具有此功能！"), this);
        return;
    }
    if (!GridSet_Edit(this, kLayoutForm, kGrid)) return;
    GridSet_Load(kLayoutForm, VSFlexGrid1, kGrid);
    Grid_MergeCol(kLayoutForm, VSFlexGrid1, kGrid, "sslb");
    m_listing = Listing::All;
    cmdcx_Click();
    chkhblb_Click();
}

// Closed any way, but not while a report query runs.
void frmbbcx_kcmx::closeEvent(QCloseEvent* e)
{
    if (anyQuerying())
        e->ignore();
    else
        e->accept();
}

void frmbbcx_kcmx::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        ListFrame::close(this);
        return;
    }
    ReportForm::mouseReleaseEvent(e);
}

namespace Reports {
void registerStockDetail()
{
    FormRegistry::registerFactory(kStockDetail, [] {
        if (Registers::mayView(Rights::StockReports)) FormRegistry::show<frmbbcx_kcmx>();
    });
}
}  // namespace Reports
