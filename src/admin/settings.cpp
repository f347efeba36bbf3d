#include "admin/settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "admin/datainit.h"
#include "admin/operators.h"
#include "admin/password.h"
#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/formregistry.h"
#include "platform/inputaids.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/paper.h"
#include "platform/printers.h"

namespace {
// A number typed or pasted into a paper box: the whole trimmed text.
bool number(const QString& text, double* value = nullptr)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (value) *value = v;
    return ok;
}

QString centimetres(int thousandthsMm)
{
    return QString::number(thousandthsMm / 10000.0, 'g', 12);
}

QWidget* mainWindow()
{
    return FormRegistry::mdiArea() ? FormRegistry::mdiArea()->window() : nullptr;
}

template <class T>
void runModal()
{
    T dlg(mainWindow());
    Modal::run(&dlg);
}
}  // namespace

namespace Admin {
void registerSettingsForms()
{
    // Not shown when the server out of reach kept the stored settings from it: 确定 would store them empty.
    FormRegistry::registerFactory(kSettings, [] {
        WindowReads::runModal<frmxtgl_xtsz>(mainWindow(), [](frmxtgl_xtsz& dlg) { return dlg.Form_Load(); });
    });
    FormRegistry::registerFactory(kOperatorList, [] { FormRegistry::show<frmxtgl_czygl>(false); });
    FormRegistry::registerFactory(kPasswordChange, [] { runModal<frmxtgl_mmxg>(); });
    FormRegistry::registerFactory(kDataInit, [] { runModal<frmxtgl_sjcsh>(); });
}
}  // namespace Admin

frmxtgl_xtsz::frmxtgl_xtsz(QWidget* parent) : QDialog(parent)
{
    setObjectName(Admin::kSettings);
    setWindowTitle(QStringLiteral("系统设置"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    auto box = [this](const char* name, int maxLength) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->setMaxLength(maxLength);
        return b;
    };
    auto framed = [this](const QString& caption, QLayout* inner) {
        auto* page = new QWidget;
        auto* frame = new QGroupBox(caption, page);
        frame->setLayout(inner);
        auto* v = new QVBoxLayout(page);
        v->addWidget(frame);
        v->addStretch();
        return page;
    };

    // 小数位: read-only boxes that only their spinners change.
    auto spinner = [this](const char* name, QLineEdit* target) {
        auto* s = new QSpinBox(this);
        s->setObjectName(name);
        s->setRange(0, 10);
        s->setFixedWidth(s->sizeHint().height());
        connect(s, &QSpinBox::valueChanged, target, [target](int v) { target->setText(QString::number(v)); });
        return s;
    };
    txtsl = box("txtsl", 2);
    txtje = box("txtje", 2);
    for (QLineEdit* b : {txtsl, txtje}) {
        b->setReadOnly(true);
        b->setFixedWidth(60);
    }
    UpDownsl = spinner("UpDownsl", txtsl);
    UpDownje = spinner("UpDownje", txtje);
    auto* decimals = new QFormLayout;
    for (auto [caption, b, s] : {std::tuple{"数量：", txtsl, UpDownsl}, std::tuple{"金额：", txtje, UpDownje}}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(b);
        row->addWidget(s);
        row->addStretch();
        decimals->addRow(QString::fromUtf8(caption), row);
    }
    SSTab1->addTab(framed(QStringLiteral("小数位数"), decimals), QStringLiteral("小数位"));

    auto* method = new QVBoxLayout;
    method->addWidget(new QLabel(QStringLiteral("库存核算方法:移动加权平均法"), this));
    SSTab1->addTab(framed(QStringLiteral("库存核算方法"), method), QStringLiteral("库存核算"));

    txtdwmc = box("txtdwmc", 50);
    txtdwdz = box("txtdwdz", 250);
    txtlxdh = box("txtlxdh", 50);
    txtlxr = box("txtlxr", 50);
    txtbz = box("txtbz", 200);
    chksfdy = new QCheckBox(QStringLiteral("打印时显示"), this);
    chksfdy->setObjectName("chksfdy");
    chksfdy->setChecked(true);
    auto* company = new QFormLayout;
    company->addRow(QStringLiteral("单位名称："), txtdwmc);
    company->addRow(QStringLiteral("单位地址："), txtdwdz);
    company->addRow(QStringLiteral("联系电话："), txtlxdh);
    company->addRow(QStringLiteral("联 系 人："), txtlxr);
    company->addRow(QStringLiteral("备  注："), txtbz);
    company->addRow(QString(), chksfdy);
    SSTab1->addTab(framed(QStringLiteral("单位信息"), company), QStringLiteral("单位信息"));
    for (QLineEdit* b : {txtdwmc, txtdwdz, txtlxdh, txtlxr, txtbz}) {
        InputAids::install(b);
        b->installEventFilter(this);
    }

    Text1 = box("Text1", 50);
    Text1->setText(QString::fromUtf8(Admin::kCustomPaper));
    Text1->setEnabled(false);
    txtprintwidth = box("txtprintwidth", 20);
    txtprintheight = box("txtprintheight", 20);
    txtprintwidth->setText(QStringLiteral("24.1"));
    txtprintheight->setText(QStringLiteral("9.3"));
    auto* paperPage = new QWidget;
    auto* paper = new QFormLayout(paperPage);
    paper->addRow(QStringLiteral("名称："), Text1);
    for (auto [caption, b] : {std::pair{"宽度：", txtprintwidth}, std::pair{"高度：", txtprintheight}}) {
        InputAids::install(b, InputAids::Number);
        b->installEventFilter(this);
        auto* row = new QHBoxLayout;
        row->addWidget(b);
        row->addWidget(new QLabel(QStringLiteral("CM"), paperPage));
        paper->addRow(QString::fromUtf8(caption), row);
    }
    SSTab1->addTab(paperPage, QStringLiteral("打印设置"));

    cmdqd = FormBits::button(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    resize(460, 330);
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_xtsz::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_xtsz::cmdtc_Click);
}

std::vector<std::pair<const char*, QWidget*>> frmxtgl_xtsz::columns() const
{
    return {{"xsws", txtsl}, {"jews", txtje},    {"dwmc", txtdwmc}, {"dwdz", txtdwdz},
            {"lxr", txtlxr}, {"lxrdh", txtlxdh}, {"bz", txtbz},     {"sfdy", chksfdy}};
}

void frmxtgl_xtsz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Load();
}

// Each step that fails is skipped and the next runs; the settings row that cannot be read is said, and the dialog
// then stores nothing.
bool frmxtgl_xtsz::Form_Load()
{
    if (m_loaded) return m_read;
    m_loaded = true;
    if (!Printers::defaultName().isEmpty())
        for (const PaperForm& f : Paper::customForms())
            if (f.name == Text1->text()) {
                txtprintwidth->setText(centimetres(f.width));
                txtprintheight->setText(centimetres(f.height));
            }
    RecordsetPtr rs = ExecSQL("SELECT * FROM xtglb ORDER BY id LIMIT 1");
    if (!rs) {
        cmdqd->setEnabled(false);
        WindowReads::readFailed(parentWidget(), QStringLiteral("settings load"));
        return false;
    }
    m_read = true;
    if (!rs->eof()) {
        for (const auto& [column, box] : columns())
            if (auto* b = qobject_cast<QLineEdit*>(box); b && !rs->isNull(column)) b->setText(rs->str(column));
        chksfdy->setChecked(rs->integer("sfdy") == 1);
    }
    bool ok = false;
    if (const int v = txtsl->text().toInt(&ok); ok) UpDownsl->setValue(v);
    if (const int v = txtje->text().toInt(&ok); ok) UpDownje->setValue(v);
    for (const auto& [column, box] : columns()) m_shown.remember(box);
    SSTab1->setCurrentIndex(0);
    return true;
}

bool frmxtgl_xtsz::eventFilter(QObject* o, QEvent* e)
{
    auto* b = qobject_cast<QLineEdit*>(o);
    if (!b) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusOut && (b == txtprintwidth || b == txtprintheight) && !m_checking &&
        isVisible() && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Only where the user moves on inside the dialog: not as it closes or another window comes up.
        const QString t = b->text().trimmed();
        if (!t.isEmpty() && !number(t)) {
            m_checking = true;  // the focus going back must not check the other box in turn
            MsgBox::info(QStringLiteral("请输入正确的格式！！"), this);
            b->setFocus();
            m_checking = false;
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const QList<QLineEdit*> ring{txtdwmc, txtdwdz, txtlxdh, txtlxr, txtbz};
        const int i = int(ring.indexOf(b));
        if (i >= 0 && key >= Qt::Key_Left && key <= Qt::Key_Down && FormBits::arrowLeaves(b, key)) {
            const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
            ring.at((i + (back ? ring.size() - 1 : 1)) % ring.size())->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The custom paper of the new size; when it cannot be added, the form it replaced is put back.
bool frmxtgl_xtsz::replacePaper(double width, double height)
{
    const QString name = Text1->text();
    std::optional<PaperForm> old;
    const bool printer = !Printers::defaultName().isEmpty();
    if (printer) {
        for (const PaperForm& f : Paper::customForms())
            if (f.name == name) old = f;
        Paper::deleteForm(name);
    }
    if (Paper_Add(width, height, name) == name) return true;
    int error = 0;
    if (old) Paper::addForm(old->name, old->width, old->height, &error);
    return false;
}

void frmxtgl_xtsz::cmdqd_Click()
{
    auto refuse = [this](const QString& text, QLineEdit* b, bool select) {
        MsgBox::info(text, this);
        SSTab1->setCurrentIndex(3);
        b->setFocus();
        if (select) b->selectAll();
    };
    double width = 0, height = 0;
    if (txtprintwidth->text().trimmed().isEmpty())
        return refuse(QStringLiteral("宽度不允许为空，请输入！"), txtprintwidth, true);
    if (txtprintheight->text().trimmed().isEmpty())
        return refuse(QStringLiteral("高度不允许为空，请输入！"), txtprintheight, true);
    if (!number(txtprintwidth->text(), &width))
        return refuse(QStringLiteral("宽度不是一个有效的数字！！"), txtprintwidth, false);
    if (!number(txtprintheight->text(), &height))
        return refuse(QStringLiteral("高度不是一个有效的数字！！"), txtprintheight, false);

    replacePaper(width, height);

    bool slOk = false, jeOk = false;
    const int sl = txtsl->text().toInt(&slOk);
    const int je = txtje->text().toInt(&jeOk);
    // Only the boxes the clerk changed: what another workstation saved meanwhile in the others stays.
    QStringList sets;
    QVariantList values;
    for (const auto& [column, box] : columns()) {
        if (!m_shown.changed(box)) continue;
        sets << QString::fromLatin1(column) + " = ?";
        if (box == chksfdy)
            values << (chksfdy->isChecked() ? 1 : 0);
        else if (box == txtsl || box == txtje)
            values << ((box == txtsl ? slOk : jeOk) ? QVariant(box == txtsl ? sl : je) : QVariant());
        else
            values << static_cast<QLineEdit*>(box)->text();  // as it stands, not trimmed
    }
    RecordsetPtr rs = ExecSQL("SELECT id FROM xtglb ORDER BY id LIMIT 1");
    if (!rs) return MsgBox::info(ExecSQL_Report(QStringLiteral("settings save")), this);
    if (!rs->eof() && !sets.isEmpty()) {
        ExecSQL("UPDATE xtglb SET " + sets.join(", ") + " WHERE id = ?", values << rs->integer("id"));
        // The decimals in use follow the stored ones: a refused update changes neither.
        if (!ExecSQL_Ok() || ExecSQL_Changes() != 1)
            return MsgBox::info(QStringLiteral("保存失败，设置未作修改！"), this);
    }
    if (slOk) lc::xsws = qint16(sl);
    if (jeOk) lc::jews = qint16(je);
    accept();
}

void frmxtgl_xtsz::cmdtc_Click()
{
    reject();
}
