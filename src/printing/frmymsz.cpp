#include "printing/frmymsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "common/grid.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/log.h"
#include "platform/report.h"
#include "printing/printsettings.h"

namespace {
template <class T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The footer switches and the reportset row each one shows.
struct Flag {
    QCheckBox* frmymsz::*box;
    const char* obj;
};
const std::array<Flag, 6> kFlags = {{{&frmymsz::chkzdr, "PageFooter_field1"},
                                     {&frmymsz::chkjbr, "PageFooter_field2"},
                                     {&frmymsz::chkdwqz, "PageFooter_field3"},
                                     {&frmymsz::chkym, "PageFooter_field4"},
                                     {&frmymsz::chkwgx, "Detail_GridLine"},
                                     {&frmymsz::chkywx2, "PageFooter_prtline2"}}};

// The first row of the result whose obj is `name` exactly: in the order the rows were added, the row the report
// prints.
bool seek(Recordset& rs, const QString& name)
{
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.str("obj") == name) return true;
    return false;
}
}  // namespace

frmymsz::frmymsz(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmymsz");
    setWindowTitle(QStringLiteral("页面设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtbtnr = named(new QLineEdit, "txtbtnr");
    cmbztmc = named(new QComboBox, "cmbztmc");
    cmbztdx = named(new QComboBox, "cmbztdx");
    chkct = named(new QCheckBox, "chkct");
    chkjbr = named(new QCheckBox(QStringLiteral("显示经办人")), "chkjbr");
    chkzdr = named(new QCheckBox(QStringLiteral("显示制单人")), "chkzdr");
    chkdwqz = named(new QCheckBox(QStringLiteral("显示收货单位(签字)")), "chkdwqz");
    chkym = named(new QCheckBox(QStringLiteral("显示页码")), "chkym");
    chkwgx = named(new QCheckBox(QStringLiteral("显示网格线")), "chkwgx");
    chkywx2 = named(new QCheckBox(QStringLiteral("显示页尾线2")), "chkywx2");
    chkywx2->setVisible(false);
    VSFlexGrid1 = named(new FlexGrid, "VSFlexGrid1");
    Check5 = named(new QCheckBox(QStringLiteral("恢复默认")), "Check5");
    Command1 = named(new QPushButton(QStringLiteral("确定(&O)")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("取消(&X)")), "Command2");

    auto* title = new QGroupBox(QStringLiteral("标题"));
    auto* tl = new QGridLayout(title);
    tl->addWidget(new QLabel(QStringLiteral("标题内容：")), 0, 0);
    tl->addWidget(txtbtnr, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("字体名称：")), 1, 0);
    tl->addWidget(cmbztmc, 1, 1);
    tl->addWidget(new QLabel(QStringLiteral("字体大小：")), 2, 0);
    tl->addWidget(cmbztdx, 2, 1);
    tl->addWidget(new QLabel(QStringLiteral("粗体：")), 3, 0);
    tl->addWidget(chkct, 3, 1);
    auto* format = new QGroupBox(QStringLiteral("格式设置"));
    auto* fl = new QVBoxLayout(format);
    fl->addWidget(title);
    for (QCheckBox* c : {chkjbr, chkzdr, chkdwqz, chkym, chkwgx, chkywx2}) fl->addWidget(c);
    fl->addStretch();
    auto* columns = new QGroupBox(QStringLiteral("显示列"));
    auto* cl = new QVBoxLayout(columns);
    cl->addWidget(VSFlexGrid1, 1);
    cl->addWidget(Check5);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* right = new QWidget;
    right->setFixedWidth(FlexGrid::twipsToPixels(3150));  // the rest is the column grid's, all four columns shown
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(format, 1);
    rl->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(columns, 1);
    main->addWidget(right);
    setFixedSize(FlexGrid::twipsToPixels(7440), FlexGrid::twipsToPixels(7125));

    connect(Check5, &QCheckBox::clicked, this, &frmymsz::Check5_Click);
    connect(Command1, &QPushButton::clicked, this, &frmymsz::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmymsz::Command2_Click);
    connect(VSFlexGrid1, &FlexGrid::BeforeEdit, this, &frmymsz::VSFlexGrid1_BeforeEdit);
    Form_Load();
}

void frmymsz::Form_Load()
{
    bz = false;
    FlexGrid* g = VSFlexGrid1;
    Grid_Init(g, 1, 4);
    g->setEditable(FlexGrid::flexEDKbdMouse);
    g->setColDataType(3, FlexGrid::flexDTBoolean);
    g->setSortMode(FlexGrid::flexSortNone);
    const char* captions[] = {"列号", "列名", "列宽", "是否打印"};
    const int widths[] = {0, 1500, 1200, 800};
    const int aligns[] = {FlexGrid::flexAlignCenterCenter, FlexGrid::flexAlignLeftCenter,
                          FlexGrid::flexAlignRightCenter, FlexGrid::flexAlignCenterCenter};
    for (int c = 0; c < 4; ++c) {
        g->setTextMatrix(0, c, QString::fromUtf8(captions[c]));
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, aligns[c]);
        if (c < 3) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    }
    listColumns(false);

    cmbztdx->clear();
    for (const char* s : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"})
        cmbztdx->addItem(QString::fromLatin1(s));
    cmbztmc->clear();
    for (const char* s : {"宋体", "隶书", "楷体_GB2312"}) cmbztmc->addItem(QString::fromUtf8(s));
    cmbztdx->setCurrentIndex(-1);
    cmbztmc->setCurrentIndex(-1);

    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from reportset where frmname = ? order by id"), {FormName});
    if (!rs) return readFailed();
    if (rs->eof()) return;
    if (seek(*rs, QStringLiteral("PageHeader_bt"))) {
        txtbtnr->setText(rs->str("obj_name").trimmed());
        cmbztmc->setCurrentIndex(cmbztmc->findText(rs->str("Font_Name").trimmed()));
        cmbztdx->setCurrentIndex(cmbztdx->findText(QString::number(rs->integer("Font_Size"))));
        chkct->setChecked(rs->integer("Font_Bold") != 0);
    }
    for (const Flag& f : kFlags)
        if (seek(*rs, QString::fromLatin1(f.obj))) (this->*f.box)->setChecked(rs->integer("visble") != 0);
    for (const QWidget* w : std::initializer_list<const QWidget*>{txtbtnr, cmbztmc, cmbztdx, chkct})
        m_shown.remember(w);
    for (const Flag& f : kFlags) m_shown.remember(this->*f.box);
}

void frmymsz::readFailed()
{
    m_failureKind = ExecSQL_Failure();
    m_failureWords = ExecSQL_Report(QStringLiteral("page setup load"));
    Command1->setEnabled(false);
    if (isVisible()) MsgBox::info(m_failureWords, this);
}

void frmymsz::listColumns(bool factory)
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from GridSet where FormName = ? and GridName = ? and "
                                             "Visible <> 0 and Cols > 0 order by Cols"),
                              {FormName, GridName});
    if (!rs) return readFailed();
    const QString width = factory ? QStringLiteral("PrintWidth_Sys") : QStringLiteral("PrintWidth");
    const QString mark = factory ? QStringLiteral("PrintSign_Sys") : QStringLiteral("PrintSign");
    FlexGrid* g = VSFlexGrid1;
    for (; !rs->eof(); rs->moveNext()) {
        const int r = g->Rows();
        g->setRows(r + 1);
        g->setTextMatrix(r, 0, rs->str("Cols"));
        g->setTextMatrix(r, 1, rs->str("ColName"));
        g->setTextMatrix(r, 2, rs->str(width));
        if (!rs->isNull(mark)) g->setTextMatrix(r, 3, rs->integer(mark) != 0 ? "-1" : "0");
    }
    if (g->Rows() > 1) g->Select(1, 1);
    // The factory values are taken whole; the working ones anew, with what others saved since.
    if (factory)
        m_shown.forgetRows(g);
    else
        m_shown.rememberRows(g, 0);
}

void frmymsz::Check5_Click()
{
    VSFlexGrid1->setRows(1);
    listColumns(Check5->isChecked());
}

void frmymsz::VSFlexGrid1_BeforeEdit(int, int col, bool* cancel)
{
    if (col == 1) *cancel = true;
}

// Writes what the clerk changed since the dialog read it, so that what another workstation saved meanwhile in other
// rows and fields stays; the same field changed by both takes this save's value.
void frmymsz::Command1_Click()
{
    // Both tables in one transaction: the layout changes completely or not at all.
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) {
        Log::write("page setup: cannot open the database for writing");
        Command2_Click();
        return;
    }
    bool written = true;
    RecordsetPtr cols = c->query(QStringLiteral("select * from GridSet where FormName = ? and GridName = ? and "
                                                "Visible <> 0 order by Cols"),
                                 {FormName, GridName});
    written = written && cols;
    FlexGrid* g = VSFlexGrid1;
    if (cols && !cols->eof()) {
        for (int r = 1; r < g->Rows(); ++r) {
            const bool width = m_shown.cellChanged(g, r, 2), mark = m_shown.cellChanged(g, r, 3);
            const QString pos = g->TextMatrix(r, 0).trimmed();
            if ((!width && !mark) || pos.isEmpty()) continue;
            bool found = false;
            for (cols->moveFirst(); !cols->eof(); cols->moveNext())
                if (cols->str("Cols") == pos) {
                    found = true;
                    break;
                }
            if (!found) continue;
            double w = 0;
            if (!parseReportNumber(g->TextMatrix(r, 2), &w)) w = 0;
            if (width && fitsInt16(std::llround(w))) cols->setValue("PrintWidth", int(std::llround(w)));
            const QString text = g->TextMatrix(r, 3);
            if (mark && text == QLatin1String("-1"))
                cols->setValue("PrintSign", 1);
            else if (mark && text == QLatin1String("0"))
                cols->setValue("PrintSign", 0);
            written = cols->update() && written;
        }
    }
    // Locked in the order of the rows, as a print of the form locks them, so that the two wait for each other rather
    // than each holding a row the other needs.
    RecordsetPtr rs =
        c->query(QStringLiteral("select * from reportset where frmname = ? order by id for update"), {FormName});
    written = written && rs;
    if (rs && !rs->eof()) {
        const auto changed = [this](const QWidget* w) { return m_shown.changed(w); };
        if (seek(*rs, QStringLiteral("PageHeader_bt"))) {
            if (changed(txtbtnr)) rs->setValue("obj_name", txtbtnr->text().trimmed());
            // A font or size the list does not offer keeps its stored value.
            if (changed(cmbztmc) && cmbztmc->currentIndex() >= 0)
                rs->setValue("Font_Name", cmbztmc->currentText().trimmed());
            if (changed(cmbztdx) && cmbztdx->currentIndex() >= 0)
                rs->setValue("Font_Size", cmbztdx->currentText().toInt());
            if (changed(chkct)) rs->setValue("Font_Bold", chkct->isChecked() ? 1 : 0);
            written = rs->update() && written;
        }
        for (const Flag& f : kFlags) {
            if (!changed(this->*f.box) || !seek(*rs, QString::fromLatin1(f.obj))) continue;
            rs->setValue("visble", (this->*f.box)->isChecked() ? 1 : 0);
            written = rs->update() && written;
        }
    }
    // A row that could not be written undoes the others: the dialog then ends as if cancelled.
    if (!written || !c->commit()) {
        c->rollback();
        Log::write("page setup: the layout was not saved");
        Command2_Click();
        return;
    }
    bz = true;
    accept();
}

void frmymsz::Command2_Click()
{
    bz = false;
    reject();
}
