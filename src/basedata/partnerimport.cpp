#include "basedata/partnerimport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "basedata/partnerkind.h"
#include "basedata/sheetimport.h"
#include "common/formbits.h"
#include "core/context.h"
#include "core/db.h"

using namespace FormBits;

namespace {
// The column boxes in the order the import writes their fields, with their place: row of the frame and place
// in the row (four label and box pairs to a row).
struct Field {
    QLineEdit* PartnerImport::*box;
    const char* boxName;
    const char* labelName;
    const char* caption;  // "%1" stands for 供应商 or 客户
    const char* column;
    int row, place;
};
// clang-format off
const Field kFields[] = {
    {&PartnerImport::txtdwbh, "txtdwbh", "lbldwbh", "%1编号：", "dwbh", 2, 0},
    {&PartnerImport::txtdwmc, "txtdwmc", "Label2", "%1名称：", "dwmc", 2, 1},
    {&PartnerImport::txtpysz, "txtpysz", "lblpysz", "拼音首字：", "pysz", 3, 1},
    {&PartnerImport::txtdz, "txtdz", "lbldz", "地  址：", "dwdz", 3, 3},
    {&PartnerImport::txtjhdz, "txtjhdz", "lbljhdz", "交货地址：", "jhdz", 4, 0},
    {&PartnerImport::txtyb, "txtyb", "lblyzbm", "邮政编码：", "yb", 5, 0},
    {&PartnerImport::txtdh, "txtdh", "lbldwdh", "单位电话：", "dh", 3, 0},
    {&PartnerImport::txtcz, "txtcz", "lblcz", "传  真：", "cz", 3, 2},
    {&PartnerImport::txtwz, "txtwz", "lbldwwz", "公司网址：", "wz", 5, 3},
    {&PartnerImport::txtyx, "txtyx", "lblemail", "电子信箱：", "email", 5, 2},
    {&PartnerImport::txtlxr, "txtlxr", "lbllxr", "联 系 人：", "lxr", 4, 1},
    {&PartnerImport::txtlxrsj, "txtlxrsj", "lbllxrsj", "联系人手机：", "lxrsj", 4, 2},
    {&PartnerImport::txtsh, "txtsh", "lblsh", "税  号：", "sh", 5, 1},
    {&PartnerImport::txtbz, "txtbz", "lblbz", "备  注：", "bz", 4, 3},
    {&PartnerImport::txtkhyh, "txtkhyh", "lblkhyh", "开户银行：", "khyh", 6, 0},
    {&PartnerImport::txtyhzh, "txtyhzh", "lblyhzh", "银行账号：", "yhzh", 6, 1},
    {&PartnerImport::Text1, "Text1", "Label3", "附加属性1：", "fjsx1", 6, 2},
    {&PartnerImport::Text2, "Text2", "Label4", "附加属性2：", "fjsx2", 6, 3},
    {&PartnerImport::txtqkje, "txtqkje", "Label5", "欠款金额：", "qkje", 7, 0},
};
// clang-format on
}  // namespace

std::unique_ptr<PartnerImport> PartnerImport::make(const PartnerKind& kind, QWidget* parent)
{
    if (kind.dwlx == PartnerKind::customers().dwlx) return std::make_unique<frmjbxx_khgl_dr>(parent);
    return std::make_unique<frmjbxx_gysgl_dr>(parent);
}

frmjbxx_gysgl_dr::frmjbxx_gysgl_dr(QWidget* parent) : PartnerImport(PartnerKind::suppliers(), parent) {}
frmjbxx_khgl_dr::frmjbxx_khgl_dr(QWidget* parent) : PartnerImport(PartnerKind::customers(), parent) {}

PartnerImport::PartnerImport(const PartnerKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.importForm);
    setWindowTitle(kind.text("%1数据导入"));
    m_form = SheetImport::buildForm(this);
    QGroupBox* frame = m_form.frame;
    QGridLayout* g = m_form.grid;
    txtwj = m_form.txtwj;
    cmdxzwj = m_form.cmdxzwj;
    txtqsh = m_form.txtqsh;
    lblts = m_form.lblts;
    cmdqd = m_form.cmdqd;
    cmdtc = m_form.cmdtc;

    QList<QLineEdit*> byPlace;  // the boxes row by row, as Tab visits them
    QMap<int, QLineEdit*> places;
    for (const Field& s : kFields) {
        QLineEdit* b = lineEdit(frame, s.boxName, 1);
        b->setFixedWidth(48);
        this->*s.box = b;
        g->addWidget(label(frame, s.labelName, m_kind.text(s.caption)), s.row, s.place * 2, Qt::AlignRight);
        g->addWidget(b, s.row, s.place * 2 + 1);
        if (b != txtqkje) places.insert(s.row * 4 + s.place, b);
    }
    byPlace = places.values();
    txtlb = SheetImport::addCategory(m_form, &cmdlb, QStringLiteral("类 别："));
    setFixedSize(sizeHint());

    // Tab: the column boxes row by row (the code box is passed over), then the kind's order of the rest.
    txtdwbh->setFocusPolicy(Qt::ClickFocus);
    QList<QWidget*> order(byPlace.begin(), byPlace.end());
    if (m_kind.importTabToFile)
        order << txtwj << cmdxzwj << txtqsh << cmdqd << cmdtc << cmdlb << txtqkje;
    else
        order << txtqkje << cmdtc << cmdqd << cmdlb << txtqsh << cmdxzwj << txtwj;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdxzwj, &QPushButton::clicked, this, &PartnerImport::cmdxzwj_Click);
    connect(cmdlb, &QPushButton::clicked, this, &PartnerImport::cmdlb_Click);
    connect(cmdqd, &QPushButton::clicked, this, &PartnerImport::cmdqd_Click);

    // Importing adds partners: the family's edit right, and never into a closed year's archive.
    if (!lc::hasRight(m_kind.list.editRight) || lc::dqndbz == 0) cmdqd->setEnabled(false);
}

int PartnerImport::namedColumn(const QLineEdit* box)
{
    const QString t = box->text().trimmed();
    if (t.size() != 1) return 0;
    const QChar c = t.at(0).toUpper();
    return c >= u'A' && c <= u'Z' ? c.unicode() - u'A' + 1 : 0;
}

void PartnerImport::cmdxzwj_Click()
{
    SheetImport::chooseFile(this, txtwj, QStringLiteral("Excel Files (*.xls)|*.xls"), {QStringLiteral(".xls")});
}

void PartnerImport::cmdlb_Click()
{
    SheetImport::pickCategory(m_kind.tree, this, txtlb);
}

void PartnerImport::cmdqd_Click()
{
    if (!lc::hasRight(m_kind.list.editRight) || lc::dqndbz == 0) return;
    const int start = SheetImport::checkEntries(this, m_form, txtlb, m_kind.text("请选择%1类别！"));
    if (start == 0 || !SheetImport::runAndReport(this, m_form, [this, start] { return importSheet(start); })) return;
    emit Imported();
    accept();
}

// Each row as the editor takes a new partner: a name and a code, the code free among the partners of the kind
// (and of the rows before it), and never the walk-in customer's.
SheetImport::Result PartnerImport::importSheet(int firstRow)
{
    SheetImport::Target t;
    t.noun = QString::fromUtf8(m_kind.what);
    for (const Field& s : kFields)
        t.fields.push_back({QString::fromLatin1(s.column), namedColumn(this->*s.box), this->*s.box == txtqkje});
    t.codeColumn = QStringLiteral("dwbh");
    t.codeCaption = m_kind.text("%1编号");
    t.storedCodes = QStringLiteral("SELECT dwbh FROM wldwb WHERE dwlx = ?");
    t.storedCodesParams = {m_kind.dwlx};
    const PartnerKind& k = m_kind;
    t.check = [&k](const SheetImport::Row& row) {
        if (row.text(QStringLiteral("dwmc")).isEmpty()) return k.text("%1名称为空");
        const QString code = row.text(QStringLiteral("dwbh"));
        if (code.isEmpty()) return k.text("%1编号为空");
        if (k.walkIn && code.compare(QLatin1String(kWalkInCode), Qt::CaseInsensitive) == 0)
            return k.text("%1编号“%2”为零散客户所用").arg(code);
        return QString();
    };
    const QString lbkey = txtlb->property("Tag").toString();
    t.category = &k.tree;
    t.categoryKey = lbkey;
    t.categoryName = txtlb->text();
    t.store = [lbkey, &k](Connection& c, SheetImport::Row& row) {
        QStringList cols = row.columns;
        QVariantList vals = row.values;
        cols << QStringLiteral("lbkey") << QStringLiteral("dwlx");
        vals << lbkey << k.dwlx;
        return SheetImport::insert(c, QStringLiteral("wldwb"), cols, vals);
    };
    return SheetImport::run(txtwj->text().trimmed(), firstRow, t);
}
