#pragma once
// The goods box of an editor: the type-ahead drop-down under the goods name box and the goods pick dialog behind
// its ">" button. A choice writes the name, the id into the box's Tag, the code, unit and model, proposes
// the preset purchase price and moves the focus on; typing after a choice drops it, so that a name is never saved
// with another item's id. The list pick proposes a price only when the item has one; the dialog always does.
#include <QObject>
#include <QString>

#include "editors/dropdown.h"

class FlexGrid;
class QLineEdit;
class QWidget;

class GoodsBox : public QObject {
    Q_OBJECT
public:
    struct Boxes {
        QLineEdit* name;
        FlexGrid* list;  // the drop-down, a child of the dialog
        QLineEdit* unit;
        QLineEdit* model;
        QLineEdit* price;
        QWidget* next;  // the focus after a choice
    };
    // `code` holds the chosen item's code (empty: none); `kind` is DropDownKind::goods() with the form's options.
    GoodsBox(const Boxes& boxes, QString* code, DropDownKind kind, QObject* parent);

    DropDown* drop() const { return m_drop; }
    void init();        // the drop-down's shape and captions, hidden
    void pickDialog();  // the ">" button
    // Writes the box without searching and without dropping the choice (a stored record being shown).
    void showName(const QString& name);
    void clear();  // name, Tag, code, unit and model
    bool loading = false;  // while set, a write of the name box keeps the choice

private:
    void picked(int row);
    Boxes m_b;
    QString* m_code;
    DropDown* m_drop;
};

// The amount box follows quantity times price as typed: 0 while either is empty, "请正确输入信息！" while either is
// no number (a lone "-" being typed aside), the amount as it was then.
void Amount_Calc(QLineEdit* sl, QLineEdit* dj, QLineEdit* hj, QWidget* parent);
