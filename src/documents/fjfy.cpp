// The extra-fees dialog and the staging of a document's fee lines.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "common/grid.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/log.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

namespace {

const char* kStaged =
    "SELECT id, djh, autodjh, fymc, szlx, je FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=? ORDER BY id";

// Replaces this program's staged lines of a document with those `insert` writes (under the session key and the
// document's number), in one transaction, so that a failure leaves the former ones.
bool restage(const QString& dyautodjh, QString* error,
             const std::function<bool(Connection& c, const QString& key, const QString& doc)>& insert)
{
    ConnectionPtr c = Connection::open(ConnStr_Main(), error);
    // The rows are this program's own (its key): other workstations' saves go on meanwhile.
    if (!c || !c->begin(Connection::Isolation::Rows)) return false;
    const QString key = lc::sessionKey(), doc = dyautodjh.trimmed();
    if (c->exec(QStringLiteral("DELETE FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=?"), {key, doc}) &&
        insert(*c, key, doc) && c->commit())
        return true;
    if (error) *error = c->lastError();
    c->rollback();
    return false;
}
}  // namespace

frmjxcgl_fjfy::frmjxcgl_fjfy(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmjxcgl_fjfy");
    setWindowTitle(QStringLiteral("附加费用管理"));
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    VSFlexGrid1->setMinimumSize(px(6200), px(3000));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedSize(px(1335), px(420));
        return b;
    };
    cmdtj = button("cmdtj", QStringLiteral("添加费用(&A)"));
    cmdxg = button("cmdxg", QStringLiteral("修改费用(&E)"));
    cmdsc = button("cmdsc", QStringLiteral("删除费用(&D)"));
    cmdqd = button("cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = button("cmdtc", QStringLiteral("退出(&X)"));
    txthjje = new QLineEdit(this);
    txthjje->setObjectName("txthjje");
    txthjje->setReadOnly(true);
    txthjje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette tip = txthjje->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    txthjje->setPalette(tip);
    txthjje->setFixedWidth(px(1800));
    txtdjh = new QLineEdit(this);
    txtdjh->setObjectName("txtdjh");
    txtdjh->setMaxLength(50);
    txtdjh->setAlignment(Qt::AlignCenter);
    txtdjh->setFixedWidth(px(2600));
    InputAids::install(txtdjh, InputAids::SelectAll | InputAids::FocusColour);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("合计金额："), this));
    top->addWidget(txthjje);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("单据编号："), this));
    top->addWidget(txtdjh);
    auto* star = new QLabel(QStringLiteral("*"), this);
    star->setStyleSheet("color: red");
    top->addWidget(star);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdtj, cmdxg, cmdsc}) side->addWidget(b);
    side->addStretch();
    for (QPushButton* b : {cmdqd, cmdtc}) side->addWidget(b);
    auto* frame = new QGroupBox(this);
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(VSFlexGrid1, 1);
    inner->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);

    setTabOrder(cmdtj, cmdxg);
    setTabOrder(cmdxg, cmdsc);
    setTabOrder(cmdsc, cmdqd);
    setTabOrder(cmdqd, cmdtc);
    setTabOrder(cmdtc, txthjje);
    setTabOrder(txthjje, txtdjh);

    connect(cmdtj, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdtj_Click);
    connect(cmdxg, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdsc_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdtc_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &frmjxcgl_fjfy::cmdxg_Click);
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
}

void frmjxcgl_fjfy::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

bool frmjxcgl_fjfy::load()
{
    if (m_loaded) return m_read;
    m_loaded = true;
    return m_read = Form_Load();
}

bool frmjxcgl_fjfy::Form_Load()
{
    // A closed year's archive takes no fees: lines may be tried in the grid but not staged.
    if (lc::dqndbz == 0) cmdqd->setEnabled(false);
    OK = 0;
    const QString proposed = QStringLiteral("QTSZ-") + SwTimeDJH(QStringLiteral("qtszb"), lc::dlrq);
    txtdjh->setProperty("Tag", proposed);
    txtdjh->setText(proposed);
    Grid_Init(VSFlexGrid1, 1, 5);
    GridSet_Load(QStringLiteral("frmjxcgl_fjfy"), VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    m_idCol = VSFlexGrid1->ColIndex("id");
    m_szlxCol = VSFlexGrid1->ColIndex("szlx");
    m_fymcCol = VSFlexGrid1->ColIndex("fymc");
    m_jeCol = VSFlexGrid1->ColIndex("je");
    const QVariantList key{lc::sessionKey(), dyautodjh.trimmed()};
    // Staged lines that could not be read are never shown as none: 确定 would stage the dialog's lines over them.
    RecordsetPtr rs = ExecSQL(QString::fromLatin1(kStaged), key);
    if (rs && !rs->eof()) {
        txtdjh->setProperty("Tag", rs->str("autodjh"));
        txtdjh->setText(rs->str("djh"));
        if (!fjfysql_wgfz(QString::fromLatin1(kStaged), key)) rs = nullptr;
        showTotal();
    }
    if (rs) return true;
    cmdqd->setEnabled(false);
    WindowReads::readFailed(parentWidget(), QStringLiteral("frmjxcgl_fjfy load"));
    return false;
}

bool frmjxcgl_fjfy::fjfysql_wgfz(const QString& sql, const QVariantList& params)
{
    FlexGrid* g = VSFlexGrid1;
    g->setRows(1);
    RecordsetPtr rs = ExecSQL(sql, params);
    if (!rs || rs->eof()) return bool(rs);
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList cells;
        cells.resize(g->Cols());
        auto put = [&](int col, const char* field, bool amount) {
            if (col < 0 || rs->isNull(field)) return;
            cells[col] = amount ? FormatNum(rs->num(field), lc::jews) : rs->str(field);
        };
        put(m_idCol, "id", false);
        put(m_fymcCol, "fymc", false);
        put(m_szlxCol, "szlx", false);
        put(m_jeCol, "je", true);
        rows.push_back(cells);
    }
    g->appendRows(rows);
    g->Select(1, 0);
    Grid_RowNo(g);
    return true;
}

double frmjxcgl_fjfy::total() const
{
    return m_jeCol < 0 ? 0 : RoundTo(Grid_ColSum(VSFlexGrid1, m_jeCol), lc::jews);
}

void frmjxcgl_fjfy::showTotal()
{
    txthjje->setText(FormatNum(total(), lc::jews));
}

void frmjxcgl_fjfy::cmdtj_Click()
{
    WindowReads reads;
    frmjxcgl_fjfy_edit ed(VSFlexGrid1, this);
    ed.Editbz = QStringLiteral("Add");
    ed.setWindowTitle(QStringLiteral("附加费用_新增"));
    ed.load();
    reads.run(&ed);
    FlexGrid* g = VSFlexGrid1;
    if (g->Rows() > 1) g->Select(g->Rows() - 1, 0);
    Grid_RowNo(g);
    showTotal();
}

void frmjxcgl_fjfy::cmdxg_Click()
{
    if (VSFlexGrid1->Rows() <= 1 || VSFlexGrid1->Row() < 1) return;
    WindowReads reads;
    frmjxcgl_fjfy_edit ed(VSFlexGrid1, this);
    ed.Editbz = QStringLiteral("Edit");
    ed.setWindowTitle(QStringLiteral("附加费用_修改"));
    ed.load();
    reads.run(&ed);
    Grid_RowNo(VSFlexGrid1);
    showTotal();
}

void frmjxcgl_fjfy::cmdsc_Click()
{
    FlexGrid* g = VSFlexGrid1;
    if (g->Rows() <= 1) return;
    if (MsgBox::show(QStringLiteral("确实要删除你选中的记录吗"), MsgBox::OKCancel, MsgBox::Question,
                     QStringLiteral("确认"), this) == MsgBox::Ok &&
        g->Row() >= 1) {
        g->RemoveItem(g->Row());
        showTotal();
    }
    Grid_RowNo(g);
}

// Replaces the document's staged lines in one transaction, so that a failure leaves the former ones.
bool frmjxcgl_fjfy::stage(const QString& djh, const QString& autodjh, QString* error)
{
    return restage(dyautodjh, error, [&](Connection& c, const QString& key, const QString& doc) {
        const FlexGrid* g = VSFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r) {
            const QVariant je = m_jeCol < 0 ? 0.0 : ReadNum(g->TextMatrix(r, m_jeCol));
            const QString fymc = m_fymcCol < 0 ? QString() : g->TextMatrix(r, m_fymcCol);
            const QString szlx = m_szlxCol < 0 ? QString() : g->TextMatrix(r, m_szlxCol);
            if (!c.exec(QStringLiteral("INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {key, djh, autodjh, doc, fymc, szlx, je}))
                return false;
        }
        return true;
    });
}

void frmjxcgl_fjfy::cmdqd_Click()
{
    if (lc::dqndbz == 0) return;
    const QString djh = txtdjh->text().trimmed();
    const QString autodjh = txtdjh->property("Tag").toString().trimmed();
    if (djh.isEmpty()) return MsgBox::info(QStringLiteral("单据号不能为空！"), this);
    if (VSFlexGrid1->Rows() <= 1) return MsgBox::info(QStringLiteral("无附加费用，无法保存"), this);
    // The voucher that carries the dialog's own system number (a stored document's) is no clash.
    RecordsetPtr rs =
        ExecSQL(QStringLiteral("SELECT id FROM qtszb WHERE djh=? AND ifnull(autodjh, '')<>? LIMIT 1"), {djh, autodjh});
    if (!rs) return MsgBox::info(ExecSQL_Report(QStringLiteral("frmjxcgl_fjfy check")), this);
    if (!rs->eof()) return MsgBox::info(QStringLiteral("单据号重复，请更换！"), this);
    QString why;
    if (!stage(djh, autodjh, &why)) {
        Log::write("frmjxcgl_fjfy: staging failed: " + why);
        return MsgBox::info(QStringLiteral("附加费用保存失败，请重试！"), this);
    }
    lc::fjfy_hj = total();
    OK = 1;
    accept();
}

void frmjxcgl_fjfy::cmdtc_Click()
{
    reject();
}

namespace Fjfy {
std::optional<double> run(QWidget* parent, const QString& dyautodjh)
{
    WindowReads reads;
    frmjxcgl_fjfy dlg(parent);
    dlg.dyautodjh = dyautodjh;
    if (!dlg.load()) {
        reads.finish(parent);
        return std::nullopt;
    }
    reads.run(&dlg);
    if (dlg.OK != 1) return std::nullopt;
    return lc::fjfy_hj;
}

bool stageStored(const QString& dyautodjh)
{
    return restage(dyautodjh, nullptr, [](Connection& c, const QString& key, const QString& doc) {
        return c.exec(QStringLiteral("INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) "
                                     "SELECT ?, v.djh, v.autodjh, v.dyautodjh, m.fymc, m.szlx, m.je "
                                     "FROM qtszb v JOIN qtszb_mx m ON m.qtszbid = v.id "
                                     "WHERE v.dyautodjh=? AND v.sys=1 ORDER BY v.id, m.id"),
                      {key, doc});
    });
}

bool clear()
{
    lc::fjfy_hj = 0;
    ExecSQL(QStringLiteral("DELETE FROM Temp_fjfy WHERE sessionkey=?"), {lc::sessionKey()});
    return ExecSQL_Ok();
}
}  // namespace Fjfy
