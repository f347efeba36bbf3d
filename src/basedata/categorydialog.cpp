#include "basedata/categorydialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using Category::Probe;

namespace {
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

CategoryDialog::CategoryDialog(const CategoryKind& kind, CategoryTree* tree, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_tree(tree)
{
    setObjectName(kind.dialogForm);
    setWindowTitle(u(kind.dialogCaption));
    txtflbmc = new QLineEdit(this);
    txtflbmc->setObjectName("txtflbmc");
    FormBits::displayOnly(txtflbmc);
    txtlbmc = new QLineEdit(this);
    txtlbmc->setObjectName("txtlbmc");
    txtlbmc->setMaxLength(50);
    txtbhqz = new QLineEdit(this);
    txtbhqz->setObjectName("txtbhqz");
    txtbhqz->setMaxLength(50);
    cmdqd = FormBits::button(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("父类别名称："), txtflbmc);
    form->addRow(QStringLiteral("类别名称："), txtlbmc);
    form->addRow(QStringLiteral("编号前缀："), txtbhqz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedWidth(340);
    setTabOrder(txtlbmc, txtbhqz);
    setTabOrder(txtbhqz, cmdqd);
    setTabOrder(cmdqd, cmdtc);

    for (QLineEdit* box : {txtlbmc, txtbhqz}) {
        InputAids::install(box, InputAids::Text);
        box->installEventFilter(this);
    }
    connect(txtlbmc, &QLineEdit::textChanged, this, &CategoryDialog::txtlbmc_Change);
    connect(cmdqd, &QPushButton::clicked, this, &CategoryDialog::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

void CategoryDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void CategoryDialog::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    txtlbmc->setFocus();
}

bool CategoryDialog::eventFilter(QObject* watched, QEvent* e)
{
    // Up and Down swap between the name and the prefix box.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            (watched == txtlbmc ? txtbhqz : txtlbmc)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void CategoryDialog::Form_Load()
{
    // A closed year's archive takes no writes: the dialog can only be closed.
    if (lc::dqndbz == 0) cmdqd->setEnabled(false);
    QTreeWidgetItem* node = m_tree ? m_tree->SelectedItem() : nullptr;
    if (!node) return;
    if (Editbz == QLatin1String("Add")) {
        txtflbmc->setText(node->text(0));
    } else if (Editbz == QLatin1String("Edit")) {
        if (node->parent()) txtflbmc->setText(node->parent()->text(0));
        txtlbmc->setText(node->text(0));
        txtlbmc->selectAll();
        QVariant stored;
        if (!Category::prefixOf(m_kind, CategoryTree::key(node), &stored)) {
            // An empty prefix box is no prefix to store over the category's own.
            cmdqd->setEnabled(false);
            WindowReads::readFailed(parentWidget(), QStringLiteral("category load"));
        }
        m_shown.remember(txtlbmc, node->text(0));
        if (!stored.isNull()) {
            txtbhqz->setText(stored.toString());
            m_shown.remember(txtbhqz, stored.toString());
        }
    }
}

void CategoryDialog::txtlbmc_Change()
{
    txtbhqz->setText(Category::proposePrefix(m_kind, txtlbmc->text()));
}

void CategoryDialog::focusName()
{
    txtlbmc->setFocus(Qt::OtherFocusReason);
    txtlbmc->selectAll();
}

void CategoryDialog::cmdqd_Click()
{
    const QString name = m_shown.value(txtlbmc, txtlbmc->text().trimmed()).toString();
    const QString prefix = m_shown.value(txtbhqz, txtbhqz->text().trimmed()).toString();
    if (name.isEmpty()) {
        MsgBox::info(QStringLiteral("请填写类别名称！"), this);
        focusName();
        return;
    }
    if (prefix.isEmpty()) {
        MsgBox::info(QStringLiteral("请填写编号前缀！"), this);
        txtbhqz->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Editbz == QLatin1String("Add"))
        saveAdd(name, prefix);
    else if (Editbz == QLatin1String("Edit"))
        saveEdit(name, prefix);
}

void CategoryDialog::refused(Category::Probe p, const char* words)
{
    Category::refused(p, QString::fromUtf8(words), this);
}

void CategoryDialog::saveAdd(const QString& name, const QString& prefix)
{
    if (const Probe p = Category::prefixTaken(m_kind, prefix); p != Probe::No) return refused(p, "已存在该前缀编号，请更换！");
    if (const Probe p = Category::nameTaken(m_kind, name); p != Probe::No) {
        if (p == Probe::Yes) focusName();
        return refused(p, "存在该类别名称，请更换！");
    }
    const QString parentKey = m_tree && m_tree->SelectedItem() ? m_tree->selectedKey() : QString();
    if (parentKey.isEmpty()) return;
    if (lb_AddNode(name, parentKey, 2, 1) || !m_failedWrite) accept();
}

QTreeWidgetItem* CategoryDialog::lb_AddNode(const QString& name, const QString& parentKey, int image, int selectedImage)
{
    m_failedWrite = false;
    QString key;
    const QSet<QString> taken = m_tree ? m_tree->keys() : QSet<QString>();
    switch (Category::newChildKey(m_kind, parentKey, taken, &key)) {
        case Category::KeyOutcome::TooDeep:
            MsgBox::info(u(m_kind.tooMany), this);
            return nullptr;
        case Category::KeyOutcome::Full:
            MsgBox::info(Category::fullMessage(), this);
            return nullptr;
        case Category::KeyOutcome::Failed:
            m_failedWrite = true;
            MsgBox::info(QStringLiteral("添加类别失败：") +
                             ExecSQL_Report(QStringLiteral("category key"), DbFailure::kUnchanged),
                         this);
            return nullptr;
        case Category::KeyOutcome::Ok:
            break;
    }
    QString error;
    // The row first: the tree shows only what is stored.
    if (!Category::insert(m_kind, key, name, txtbhqz->text().trimmed(), &error)) {
        m_failedWrite = true;
        MsgBox::info(QStringLiteral("添加类别失败：") + error, this);
        return nullptr;
    }
    return m_tree ? m_tree->addNode(parentKey, key, name, image, selectedImage) : nullptr;
}

void CategoryDialog::saveEdit(const QString& name, const QString& prefix)
{
    QTreeWidgetItem* node = m_tree ? m_tree->SelectedItem() : nullptr;
    const QString key = CategoryTree::key(node);
    if (!node) return MsgBox::info(QStringLiteral("该类别已被网络上其他用户删除，无法修改！"), this);
    if (const Probe p = Category::exists(m_kind, key); p != Probe::Yes)
        return refused(p == Probe::No ? Probe::Yes : p, "该类别已被网络上其他用户删除，无法修改！");
    // Only what the clerk changed is tested and written: a name or prefix another workstation gave the category since
    // the tree was read stays.
    const bool named = m_shown.changed(txtlbmc), prefixed = m_shown.changed(txtbhqz);
    if (const Probe p = prefixed ? Category::prefixTaken(m_kind, prefix, key) : Probe::No; p != Probe::No)
        return refused(p, "已存在该前缀编号，请更换！");
    if (const Probe p = named ? Category::nameTaken(m_kind, name, key) : Probe::No; p != Probe::No) {
        if (p == Probe::Yes) focusName();
        return refused(p, "存在该类别名称，请更换！");
    }
    if (const Probe p = Category::exists(m_kind, key); p != Probe::Yes)
        return refused(p == Probe::No ? Probe::Yes : p, "没有当前类别信息！");
    QString error;
    if (!Category::update(m_kind, key, named ? name : QString(), prefixed ? prefix : QString(), &error)) {
        // The node keeps its name and the dialog stays open with what was typed.
        MsgBox::info(QStringLiteral("修改类别失败：") + error, this);
        return;
    }
    if (named) node->setText(0, name);
    accept();
}
