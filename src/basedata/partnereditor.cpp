#include "basedata/partnereditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmxz_lb.h"
#include "basedata/partnerkind.h"
#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/pinyin.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using namespace FormBits;

namespace {
const char* kTag = "Tag";

// The boxes of the form: where each stands (page -1 above the pages; slot 0 left, 1 right, 2 across the page),
// its column, and the layout key whose caption renames its label. The order is that of the written columns.
struct Field {
    QLineEdit* PartnerEditor::*box;
    const char* boxName;
    QLabel* PartnerEditor::*label;
    const char* labelName;
    const char* caption;  // "%1" stands for 供应商 or 客户
    const char* column;
    int page, row, slot, maxLength;
    bool required;
};
// clang-format off
const Field kFields[] = {
    {&PartnerEditor::txtdwbh, "txtdwbh", &PartnerEditor::lbldwbh, "lbldwbh", "%1编号：", "dwbh", -1, 0, 0, 50, true},
    {&PartnerEditor::txtdwmc, "txtdwmc", &PartnerEditor::lbldwmc, "lbldwmc", "%1名称：", "dwmc", -1, 0, 1, 50, true},
    {&PartnerEditor::txtpysz, "txtpysz", &PartnerEditor::lblpysz, "lblpysz", "拼音首字：", "pysz", 0, 0, 1, 50, true},
    {&PartnerEditor::txtdz, "txtdz", &PartnerEditor::lbldz, "lbldz", "地  址：", "dwdz", 0, 2, 2, 250, false},
    {&PartnerEditor::txtjhdz, "txtjhdz", &PartnerEditor::lbljhdz, "lbljhdz", "交货地址：", "jhdz", 0, 3, 2, 250, false},
    {&PartnerEditor::txtyb, "txtyb", &PartnerEditor::lblyzbm, "lblyzbm", "邮政编码：", "yb", 1, 0, 0, 50, false},
    {&PartnerEditor::txtdh, "txtdh", &PartnerEditor::lbldwdh, "lbldwdh", "单位电话：", "dh", 0, 1, 0, 50, false},
    {&PartnerEditor::txtcz, "txtcz", &PartnerEditor::lblcz, "lblcz", "传  真：", "cz", 0, 1, 1, 50, false},
    {&PartnerEditor::txtwz, "txtwz", &PartnerEditor::lbldwwz, "lbldwwz", "公司网址：", "wz", 1, 1, 0, 50, false},
    {&PartnerEditor::txtyx, "txtyx", &PartnerEditor::lblemail, "lblemail", "电子信箱：", "email", 1, 1, 1, 50, false},
    {&PartnerEditor::txtlxr, "txtlxr", &PartnerEditor::lbllxr, "lbllxr", "联 系 人：", "lxr", 0, 4, 0, 50, false},
    {&PartnerEditor::txtlxrsj, "txtlxrsj", &PartnerEditor::lbllxrsj, "lbllxrsj", "联系人手机：", "lxrsj", 0, 4, 1, 50, false},
    {&PartnerEditor::txtsh, "txtsh", &PartnerEditor::lblsh, "lblsh", "税  号：", "sh", 1, 0, 1, 50, false},
    {&PartnerEditor::txtbz, "txtbz", &PartnerEditor::lblbz, "lblbz", "备  注：", "bz", 0, 5, 2, 150, false},
    {&PartnerEditor::txtkhyh, "txtkhyh", &PartnerEditor::lblkhyh, "lblkhyh", "开户银行：", "khyh", 1, 2, 0, 50, false},
    {&PartnerEditor::txtyhzh, "txtyhzh", &PartnerEditor::lblyhzh, "lblyhzh", "银行账号：", "yhzh", 1, 2, 1, 50, false},
    {&PartnerEditor::Text1, "Text1", &PartnerEditor::Label1, "Label1", "附加属性1：", "fjsx1", 1, 3, 0, 50, false},
    {&PartnerEditor::Text2, "Text2", &PartnerEditor::Label2, "Label2", "附加属性2：", "fjsx2", 1, 3, 1, 50, false},
};
// clang-format on

// A label, its box and the "*" of a required box in a row: left or right half, or across.
void place(QGridLayout* g, int row, int slot, QLabel* label, QWidget* box, bool required)
{
    const int col = slot == 1 ? 3 : 0;
    g->addWidget(label, row, col, Qt::AlignRight);
    g->addWidget(box, row, col + 1, 1, slot == 2 ? 4 : 1);
    if (required) g->addWidget(requiredMark(box->parentWidget()), row, col + 2);
}
}  // namespace

std::unique_ptr<PartnerEditor> PartnerEditor::make(const PartnerKind& kind, QWidget* parent)
{
    if (kind.dwlx == PartnerKind::customers().dwlx) return std::make_unique<frmjbxx_khgl_editkh>(parent);
    return std::make_unique<frmjbxx_gysgl_editgys>(parent);
}

frmjbxx_gysgl_editgys::frmjbxx_gysgl_editgys(QWidget* parent) : PartnerEditor(PartnerKind::suppliers(), parent) {}
frmjbxx_khgl_editkh::frmjbxx_khgl_editkh(QWidget* parent) : PartnerEditor(PartnerKind::customers(), parent) {}

PartnerEditor::PartnerEditor(const PartnerKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.editorForm);
    build();
    buildInput();
}

void PartnerEditor::build()
{
    auto* top = new QGridLayout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    QWidget* pages[2] = {new QWidget, new QWidget};
    QGridLayout* grids[3] = {new QGridLayout(pages[0]), new QGridLayout(pages[1]), top};
    QWidget* parents[3] = {pages[0], pages[1], this};
    for (const Field& s : kFields) {
        const int p = s.page < 0 ? 2 : s.page;
        QLabel* l = label(parents[p], s.labelName, m_kind.text(s.caption));
        QLineEdit* b = lineEdit(parents[p], s.boxName, s.maxLength);
        this->*s.label = l;
        this->*s.box = b;
        m_boxes.push_back({b, QString::fromLatin1(s.column)});
        place(grids[p], s.row, s.slot, l, b, s.required);
    }
    lbllb = label(pages[0], "lbllb", QStringLiteral("类 别："));
    txtlb = lineEdit(pages[0], "txtlb");
    displayOnly(txtlb);
    QWidget* lbBox = pickRow(pages[0], txtlb, "cmdlb", &cmdlb);
    place(grids[0], 0, 0, lbllb, lbBox, true);
    for (QGridLayout* g : {grids[0], grids[1]}) {
        g->setRowStretch(g->rowCount(), 1);  // the rows keep to the top of their page
        g->setColumnStretch(1, 1);
        g->setColumnStretch(4, 1);
    }
    top->setColumnStretch(1, 1);
    top->setColumnStretch(4, 1);
    SSTab1->addTab(pages[0], QStringLiteral("基本信息"));
    SSTab1->addTab(pages[1], QStringLiteral("其它信息"));

    cmdqd = button(this, "cmdqd", QStringLiteral("确 定(&O)"));
    cmdtc = button(this, "cmdtc", QStringLiteral("退 出(&X)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(560, 330);
}

void PartnerEditor::buildInput()
{
    for (const Box& b : m_boxes) InputAids::install(b.box, InputAids::Text);
    // The code box is reached by mouse or arrow key only.
    txtdwbh->setFocusPolicy(Qt::ClickFocus);
    m_chain = {txtdwmc, txtdwbh, cmdlb, txtpysz, txtdh,   txtcz,   txtdz, txtjhdz, txtlxr, txtlxrsj, txtbz,
               txtyb,   txtsh,   txtwz, txtyx,   txtkhyh, txtyhzh, Text1, Text2,   cmdqd,  cmdtc,    SSTab1->tabBar()};

    // Up, Down (from the top row: by the page showing) and the other box of the row for Left and Right. Up in
    // the phone box goes back to the code box, whose Down leads there.
    auto moves = [this](QLineEdit* b, QLineEdit* up, QLineEdit* down, QLineEdit* side) {
        m_moves.insert(b, Moves{up, down, nullptr, side});
    };
    m_moves.insert(txtdwbh, Moves{nullptr, txtdh, txtyb, txtdwmc});
    m_moves.insert(txtdwmc, Moves{nullptr, txtpysz, txtsh, txtdwbh});
    moves(txtpysz, txtdwmc, txtcz, nullptr);
    moves(txtdh, txtdwbh, txtdz, txtcz);
    moves(txtcz, txtpysz, txtdz, txtdh);
    moves(txtdz, txtdh, txtjhdz, nullptr);
    moves(txtjhdz, txtdz, txtlxr, nullptr);
    moves(txtlxr, txtjhdz, txtbz, txtlxrsj);
    moves(txtlxrsj, txtjhdz, txtbz, txtlxr);
    moves(txtbz, txtlxr, txtdwbh, nullptr);
    moves(txtyb, txtdwbh, txtwz, txtsh);
    moves(txtsh, txtdwmc, txtyx, txtyb);
    moves(txtwz, txtyb, txtkhyh, txtyx);
    moves(txtyx, txtsh, txtyhzh, txtwz);
    moves(txtkhyh, txtwz, Text1, txtyhzh);
    moves(txtyhzh, txtyx, Text2, txtkhyh);
    moves(Text1, txtkhyh, txtdwbh, Text2);
    moves(Text2, txtyhzh, txtdwmc, Text1);
    for (const Box& b : m_boxes) b.box->installEventFilter(this);

    connect(txtdwmc, &QLineEdit::textChanged, this, [this] { txtpysz->setText(GetPysz(txtdwmc->text())); });
    connect(cmdlb, &QPushButton::clicked, this, &PartnerEditor::cmdlb_Click);
    connect(cmdqd, &QPushButton::clicked, this, &PartnerEditor::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

bool PartnerEditor::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress)
        arrowKey(box, static_cast<QKeyEvent*>(e)->key());  // the key goes on to the box in any case
    return QDialog::eventFilter(watched, e);
}

// Tab and Enter walk the boxes of both pages in order, bringing forward the page of the next one; the code box
// is passed over.
bool PartnerEditor::focusNextPrevChild(bool next)
{
    return focusAlong(m_chain, focusWidget(), next, SSTab1, txtdwbh) || QDialog::focusNextPrevChild(next);
}

bool PartnerEditor::arrowKey(QLineEdit* box, int key)
{
    const auto it = m_moves.constFind(box);
    if (it == m_moves.constEnd() || !arrowLeaves(box, key)) return false;
    QLineEdit* target = nullptr;
    if (key == Qt::Key_Up) {
        target = it->up;
    } else if (key == Qt::Key_Down) {
        target = it->down;
        if (it->downPage1) {
            const int page = SSTab1->currentIndex();
            target = page == 0 ? it->down : page == 1 ? it->downPage1 : nullptr;
        }
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        target = it->side;
    }
    // A target that cannot take the focus leaves it where it is.
    if (!target || !target->isEnabled()) return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---- opening ----

void PartnerEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void PartnerEditor::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    txtdwmc->setFocus(Qt::OtherFocusReason);
}

QString PartnerEditor::lbKey() const
{
    return txtlb->property(kTag).toString();
}

void PartnerEditor::setLb(const QString& name, const QString& key)
{
    txtlb->setText(name);
    txtlb->setProperty(kTag, key);
}

void PartnerEditor::Form_Load()
{
    // In a closed year's archive the editor only shows.
    if (lc::dqndbz == 0) cmdqd->setEnabled(false);
    SSTab1->setCurrentIndex(0);
    QHash<QString, QLabel*> labels{{QStringLiteral("sslb"), lbllb}};
    for (const Field& s : kFields) labels.insert(QString::fromLatin1(s.column), this->*s.label);
    labelsFromLayout(QString::fromLatin1(m_kind.list.formName), labels);

    if (Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd")) {
        if (OpenerTree && OpenerTree->SelectedItem()) {
            setLb(OpenerTree->selectedText(), OpenerTree->selectedKey());
            dwbh_Next();
        }
    } else if (Editbz == QLatin1String("Edit")) {
        loadPartner();
    }
}

void PartnerEditor::loadPartner()
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT wldwb.*, wldwb_lb.nkey, wldwb_lb.ntext FROM wldwb_lb INNER JOIN "
                                             "wldwb ON wldwb_lb.nkey = wldwb.lbkey WHERE wldwb_lb.dwlx = ? AND "
                                             "wldwb.dwlx = ? AND wldwb.id = ?"),
                              {m_kind.dwlx, m_kind.dwlx, dwid});
    // A read that failed is no deletion, and its empty boxes are no partner to store.
    if (!rs) {
        cmdqd->setEnabled(false);
        return WindowReads::readFailed(parentWidget(), QStringLiteral("wldwb load"));
    }
    if (rs->eof()) {
        MsgBox::info(m_kind.text("该%1已被网络上其他用户删除，无法修改！"), this);
        return;
    }
    dwver = rs->integer("ver");
    // The name is filled before the initials, so that stored initials replace those made from the name.
    for (const Box& b : m_boxes)
        if (!rs->isNull(b.column)) b.box->setText(rs->str(b.column));
    setLb(rs->str("ntext"), rs->str("lbkey"));
    m_loadedKey = lbKey();
    // The walk-in customer is shown, never saved.
    if (m_kind.walkIn && rs->str("dwbh") == QLatin1String(kWalkInCode)) cmdqd->setEnabled(false);
}

void PartnerEditor::dwbh_Next()
{
    const QString code = Category::nextItemCode(m_kind.tree, lbKey());
    if (!code.isNull())
        txtdwbh->setText(code);
    else if (!ExecSQL_Ok())
        WindowReads::readFailed(WindowReads::sayingOn(this), QStringLiteral("wldwb code"));
}

void PartnerEditor::cmdlb_Click()
{
    if (!Category_Pick(m_kind.tree, this)) return;
    setLb(lc::xz_lbmc, lc::xz_lbkey);
    dwbh_Next();
}
