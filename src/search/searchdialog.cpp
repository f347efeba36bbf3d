#include "search/searchdialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"

SearchDialog::SearchDialog(QWidget* parent, int widthTwips, int heightTwips, int frameLeft, int buttonsTop)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(widthTwips), px(heightTwips));

    Frame1 = new QGroupBox(QStringLiteral("选择查询条件"), this);
    Frame1->setObjectName("Frame1");
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: #0000ff; }"));
    Frame1->setGeometry(px(frameLeft), px(frameLeft), px(4785), px(915));
    cmbcxtj = new QComboBox(Frame1);
    cmbcxtj->setObjectName("cmbcxtj");
    cmbcxtj->setEditable(false);
    cmbcxtj->setGeometry(px(180), px(330), px(1455), px(300));
    txtgjz = FormBits::lineEdit(Frame1, "txtgjz", 50);
    txtgjz->setGeometry(px(1680), px(330), px(2805), px(300));
    Label1 = FormBits::requiredMark(Frame1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(px(4590), px(390), px(120), px(180));

    cmdcx = FormBits::button(this, "cmdcx", QStringLiteral("查询(&Q)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    const int shift = frameLeft - 90;  // the document dialog's controls stand 30 twips further in
    cmdcx->setGeometry(px(2370 + shift), px(buttonsTop), px(1215), px(420));
    cmdtc->setGeometry(px(3630 + shift), px(buttonsTop), px(1215), px(420));

    setTabOrder(txtgjz, cmdcx);
    setTabOrder(cmdcx, cmdtc);
    setTabOrder(cmdtc, cmbcxtj);
    setTabOrder(cmbcxtj, txtgjz);

    InputAids::install(txtgjz, InputAids::SelectAll | InputAids::FocusColour);
    txtgjz->installEventFilter(this);
    cmbcxtj->installEventFilter(this);
    connect(txtgjz, &QLineEdit::textChanged, this, [this] { txtgjz_Change(); });
    connect(cmdcx, &QPushButton::clicked, this, [this] { cmdcx_Click(); });
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

void SearchDialog::setFields(const QStringList& captions)
{
    cmbcxtj->clear();
    cmbcxtj->addItems(captions);
    cmbcxtj->addItem(QString::fromUtf8(kAll));
    cmbcxtj->setCurrentIndex(cmbcxtj->count() - 1);
}

void SearchDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void SearchDialog::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    txtgjz->setFocus();
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(watched, e);
    if (watched == txtgjz) {
        cmdcx_Click();
        return true;
    }
    if (watched == cmbcxtj) {
        int key = 13;
        Key_EnterTab(key);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
