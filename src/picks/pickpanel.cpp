#include "picks/pickpanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "common/formbits.h"
#include "common/grid.h"
#include "common/gridfill.h"
#include "common/waitnotice.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/sqllike.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"

namespace {
constexpr int kGridCols = 10;
}  // namespace

PickPanel::PickPanel(PickKind kind, QWidget* parent) : QWidget(parent), m_kind(std::move(kind))
{
    const PickKind::Names& n = m_kind.names;
    Label1 = FormBits::label(this, "Label1", QStringLiteral("查询条件："));
    cmbcxtj = new QComboBox(this);
    cmbcxtj->setObjectName(n.combo);
    cmbcxtj->setEditable(false);
    cmbcxtj->setMinimumWidth(110);
    txtgjz = FormBits::lineEdit(this, n.keyword, 50);
    cmdcx = FormBits::button(this, n.search, QStringLiteral("查询(&Q)"));
    cmdxs = FormBits::button(this, n.showAll, QStringLiteral("显示全部(&L)"));
    cmdxz = FormBits::button(this, n.pick, QStringLiteral("选择(&C)"));
    cmdtc = FormBits::button(this, n.close, QStringLiteral("退出(&X)"));
    if (n.add) cmdadd = FormBits::button(this, n.add, m_kind.addCaption);

    Frame1 = new QGroupBox(m_kind.treeFrame, this);
    Frame1->setObjectName(n.treeFrame);
    TreeView1 = new CategoryTree(Frame1);
    TreeView1->setObjectName(n.tree);
    (new QVBoxLayout(Frame1))->addWidget(TreeView1);
    Frame2 = new QGroupBox(m_kind.gridFrame, this);
    Frame2->setObjectName(n.gridFrame);
    VSFlexGrid1 = new FlexGrid(Frame2);
    VSFlexGrid1->setObjectName(n.grid);
    (new QVBoxLayout(Frame2))->addWidget(VSFlexGrid1);
    if (m_kind.waitNotice) {
        framewait = new WaitNotice(Frame2);
        framewait->setGeometry(120, 120, 239, 95);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(cmbcxtj);
    top->addWidget(txtgjz, 1);
    top->addWidget(cmdcx);
    top->addWidget(cmdxs);
    auto* middle = new QHBoxLayout;
    Frame1->setFixedWidth(200);
    middle->addWidget(Frame1);
    middle->addWidget(Frame2, 1);
    auto* bottom = new QHBoxLayout;
    if (cmdadd) bottom->addWidget(cmdadd);
    bottom->addStretch();
    bottom->addWidget(cmdxz);
    bottom->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    QWidget* chain[] = {txtgjz, cmdcx, cmdxs, cmdadd, cmdxz, cmdtc};
    QWidget* prev = nullptr;
    for (QWidget* w : chain) {
        if (!w) continue;
        if (prev) setTabOrder(prev, w);
        prev = w;
    }

    InputAids::install(txtgjz, InputAids::SelectAll | InputAids::FocusColour);
    txtgjz->installEventFilter(this);
    connect(txtgjz, &QLineEdit::textChanged, this, &PickPanel::txtgjz_Change);
    connect(cmdcx, &QPushButton::clicked, this, &PickPanel::cmdcx_Click);
    connect(cmdxs, &QPushButton::clicked, this, &PickPanel::cmdxs_Click);
    connect(cmdxz, &QPushButton::clicked, this, &PickPanel::pickRequested);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &PickPanel::pickRequested);
    connect(cmdtc, &QPushButton::clicked, this, &PickPanel::closeRequested);
    if (cmdadd) connect(cmdadd, &QPushButton::clicked, this, &PickPanel::addRequested);
    connect(TreeView1, &CategoryTree::NodeClick, this, &PickPanel::TreeView1_NodeClick);
}

void PickPanel::load()
{
    Grid_Init(VSFlexGrid1, 1, kGridCols);
    GridSet_Load(m_kind.layoutForm, VSFlexGrid1, m_kind.search.grid);
    const QStringList captions =
        Search::offeredCaptions(m_kind.layoutForm, m_kind.search.grid, m_kind.comboFilter, m_kind.comboExcluded);
    const QString all = QStringLiteral("全部");
    cmbcxtj->clear();
    if (m_kind.allFirst) cmbcxtj->addItem(all);
    cmbcxtj->addItems(captions);
    if (!m_kind.allFirst) cmbcxtj->addItem(all);
    cmbcxtj->setCurrentText(all);
    TreeView1->fill(*m_kind.category, QString::fromUtf8(m_kind.category->rootText));
}

void PickPanel::fill(const QString& sql, const QVariantList& params)
{
    FlexGrid* g = VSFlexGrid1;
    std::vector<GridColumn> columns;
    for (int c = 0; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c);
        for (const auto& [k, field] : m_kind.fields) {
            if (k != key) continue;
            if (key == m_kind.quantityKey)
                columns.push_back({c, field, GridColumn::Number, lc::xsws});
            else
                columns.push_back({c, field});
        }
    }
    // A fill after the dialog's load (the goods as it shows, a search) says the server out of reach itself.
    WindowReads reads;
    if (framewait) framewait->begin();
    Grid_Fill(g, sql, params, columns);
    Grid_ShowWhole(g);
    if (framewait) framewait->end();
    reads.finish(this);
}

void PickPanel::fillAll()
{
    fill(m_kind.query.statement(QString()));
}

void PickPanel::fillCategory(const QString& key)
{
    const QString column = m_kind.query.tables.first().first + ".lbkey";
    fill(m_kind.query.statement(SqlLike::like(column)), {SqlLike::startsWith(key)});
}

void PickPanel::TreeView1_NodeClick()
{
    if (TreeView1->SelectedItem()) fillCategory(TreeView1->selectedKey());
}

void PickPanel::cmdcx_Click()
{
    QString condition;
    QVariantList params;
    if (!Search::keywordCondition(m_kind.search, Search::FieldScope(m_kind.query.tables), cmbcxtj->currentText(),
                                  txtgjz->text(), &condition, &params))
        return;
    fill(m_kind.query.statement(condition), params);
}

void PickPanel::cmdxs_Click()
{
    fill(m_kind.query.statement(QString(), m_kind.showAllOrdered));
}

void PickPanel::txtgjz_Change()
{
    QString sql;
    QVariantList params;
    if (m_kind.query.typingStatement(m_kind.layoutForm, m_kind.search.grid, m_kind.pinyinFilter, cmbcxtj->currentText(),
                                     txtgjz->text(), &sql, &params))
        fill(sql, params);
}

bool PickPanel::hasRows() const
{
    return VSFlexGrid1->Rows() > 1;
}

bool PickPanel::cell(const QString& key, QString* text) const
{
    const FlexGrid* g = VSFlexGrid1;
    bool found = false;
    const int row = g->Row() >= 1 ? g->Row() : 1;
    for (int c = 0; c < g->Cols(); ++c) {
        if (g->ColKey(c) != key) continue;
        *text = g->TextMatrix(row, c);
        found = true;
    }
    return found;
}

bool PickPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtgjz && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdcx_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
