// The goods editor's field behaviour: focus colour and selection, Enter as Tab across the pages, number keys
// and number formats, arrow keys between the fields, pinyin initials, the category pick and unit quick-add.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "basedata/frmxz_lb.h"
#include "basedata/unitquickadd.h"
#include "common/formbits.h"
#include "core/context.h"
#include "core/numfmt.h"
#include "core/pinyin.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"

namespace {
const char* kNewUnit = "添加新单位...";
}

void frmjbxx_spgl_editsp::buildInput()
{
    m_amountBoxes = {txtyssj, txtpfsj, txthysj, txtysjj, txtpfjj, txthyjj};
    m_quantityBoxes = {txtsxbj, txtxxbj};
    for (QLineEdit* box : {txtspmc, txtspbh, txtpysz, txtggxh, txttm, txtsb, txtbz, Text1, Text2, Text3, Text4})
        InputAids::install(box, InputAids::Text);
    for (QLineEdit* box : m_amountBoxes + m_quantityBoxes) InputAids::install(box, InputAids::Number);

    // The code box is reached by mouse or arrow key only; Enter in it still moves on to ">".
    txtspbh->setFocusPolicy(Qt::ClickFocus);
    m_chain = {txtspmc, txtspbh, cmdxz,   cmbspdw, txtpysz, txtggxh,          txttm,      txtsb,   txtbz,
               Text1,   Text2,   Text3,   Text4,   txtyssj, txtpfsj,          txthysj,    txtysjj, txtpfjj,
               txthyjj, txtsxbj, txtxxbj, cmdqd,   cmdtc,   SSTab1->tabBar(), VSFlexGrid1};

    // Up, Down, and the other field of the row for Left and Right.
    auto both = [this](QLineEdit* b, QLineEdit* up, QLineEdit* down, QLineEdit* side) {
        m_moves.insert(b, Moves{up, down, side});
    };
    both(txtpysz, txtspbh, txttm, txtggxh);
    both(txtggxh, txtspmc, txtsb, txtpysz);
    both(txttm, txtpysz, txtbz, txtsb);
    both(txtsb, txtggxh, txtbz, txttm);
    both(Text1, txtbz, Text3, Text2);
    both(Text2, txtbz, Text4, Text1);
    both(Text3, Text1, txtspbh, Text4);
    both(Text4, Text2, txtspmc, Text3);
    both(txtyssj, nullptr, txtpfsj, txtysjj);
    both(txtpfsj, txtyssj, txthysj, txtpfjj);
    both(txthysj, txtpfsj, txtyssj, txthyjj);
    both(txtysjj, nullptr, txtpfjj, txtyssj);
    both(txtpfjj, txtysjj, txthyjj, txtpfsj);
    both(txthyjj, txtpfjj, txtysjj, txthysj);
    m_moves.insert(txtspbh, Moves{nullptr, txtpysz, txtspmc, txtyssj});
    m_moves.insert(txtspmc, Moves{nullptr, txtggxh, txtspbh, txtysjj});
    m_moves.insert(txtbz, Moves{txttm, Text1, nullptr, nullptr, true, false});
    m_moves.insert(txtsxbj, Moves{nullptr, nullptr, txtxxbj, nullptr, false, true});
    m_moves.insert(txtxxbj, Moves{nullptr, nullptr, txtsxbj, nullptr, false, true});
    for (QLineEdit* box : m_moves.keys()) box->installEventFilter(this);
    for (QLineEdit* box : m_amountBoxes + m_quantityBoxes) box->installEventFilter(this);

    connect(txtspmc, &QLineEdit::textChanged, this, &frmjbxx_spgl_editsp::txtspmc_Change);
    connect(cmdxz, &QPushButton::clicked, this, &frmjbxx_spgl_editsp::cmdxz_Click);
    connect(cmbspdw, &QComboBox::activated, this, &frmjbxx_spgl_editsp::cmbspdw_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjbxx_spgl_editsp::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmjbxx_spgl_editsp::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, e);
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) reformat(box);
    } else if (e->type() == QEvent::KeyPress) {
        arrowKey(box, static_cast<QKeyEvent*>(e)->key());  // the key goes on to the box in any case
    }
    return QDialog::eventFilter(watched, e);
}

// Tab and Enter walk the fields of all three pages in order; a field of a page that is not showing brings its
// page forward. The code box is skipped unless it holds the focus.
bool frmjbxx_spgl_editsp::focusNextPrevChild(bool next)
{
    return FormBits::focusAlong(m_chain, focusWidget(), next, SSTab1, txtspbh) || QDialog::focusNextPrevChild(next);
}

// Arrow keys move over the rows of fields. Left and Right leave a field only at the edge of its text; the
// page showing picks the field below the code and the name.
bool frmjbxx_spgl_editsp::arrowKey(QLineEdit* box, int key)
{
    auto it = m_moves.constFind(box);
    if (it == m_moves.constEnd()) return false;
    const Moves& m = *it;
    QLineEdit* target = nullptr;
    if (!FormBits::arrowLeaves(box, key)) return false;
    if (key == Qt::Key_Up && m.vertical) {
        target = m.up;
    } else if (key == Qt::Key_Down && m.vertical) {
        target = m.down;
        if (m.downPage1) {
            const int page = SSTab1->currentIndex();
            target = page == 0 ? m.down : page == 1 ? m.downPage1 : nullptr;
        }
    } else if ((key == Qt::Key_Left || key == Qt::Key_Right) && m.horizontal) {
        target = m.side;
    }
    // A target that cannot take the focus leaves it where it is.
    if (!target || !target->isEnabled() || !target->isVisible()) return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmjbxx_spgl_editsp::reformat(QLineEdit* box)
{
    const bool amount = m_amountBoxes.contains(box);
    if (!amount && !m_quantityBoxes.contains(box)) return;
    bool ok = false;
    const double v = ReadNum(box->text(), &ok);
    if (ok) box->setText(FormatNum(v, amount ? lc::jews : lc::xsws));
}

void frmjbxx_spgl_editsp::txtspmc_Change()
{
    txtpysz->setText(GetPysz(txtspmc->text()));
}

void frmjbxx_spgl_editsp::cmdxz_Click()
{
    if (!Category_Pick(CategoryKind::goods(), this)) return;
    setLb(lc::xz_lbmc, lc::xz_lbkey);
    spbh_Next();
}

void frmjbxx_spgl_editsp::cmbspdw_Click()
{
    if (cmbspdw->currentText() != QString::fromUtf8(kNewUnit)) return;
    UnitQuickAdd(this);
    // Nothing is chosen, neither the unit before nor one just added: the clerk picks it from the list.
    fillUnits();
    cmbspdw->setCurrentIndex(-1);
    cmbspdw->setEditText(QString());
}
