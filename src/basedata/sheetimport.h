#pragma once
// The import of items from the rows of a workbook's first sheet, shared by the goods, supplier and customer
// imports: every row from the first data row to the last used row that is not blank in the named columns is
// checked and, unless refused, stored; all rows in one transaction. The report counts the rows imported and
// refused and tells why.
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

struct CategoryKind;
class Connection;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace SheetImport {

// A decimal number with an optional sign and at most one point, blanks around it aside.
bool numeric(const QString& text, double* value = nullptr);
// The first data row typed in the start-row box: the number rounded half to even; 0 when it is no number or
// names no sheet row.
int startRow(const QString& text);
// Fills the file box from the open dialog (a cancel keeps what it held); a name that does not end in one of
// `endings` (exactly, letter case included) is refused and the box emptied.
void chooseFile(QWidget* parent, QLineEdit* box, const QString& filter, const QStringList& endings);

// The parts every import form shares: a frame whose rows 0 and 1 hold the file box with its button and the
// start-row box ("2"), with the column boxes' rows below; under it the hint and the two buttons.
struct Form {
    QGroupBox* frame;
    QGridLayout* grid;
    QLineEdit* txtwj;
    QPushButton* cmdxzwj;
    QLineEdit* txtqsh;
    QLabel* lblts;
    QPushButton* cmdqd;
    QPushButton* cmdtc;
};
Form buildForm(QDialog* dlg);
// The category box of row 2 (columns 4 to 7) with its pick button.
QLineEdit* addCategory(const Form& f, QPushButton** pick, const QString& caption);
// Picks a leaf category of `kind` into the category box (name as text, key as Tag); a cancel changes nothing.
void pickCategory(const CategoryKind& kind, QWidget* parent, QLineEdit* box);
// The tests before an import, in order: the file, the start row, the category (`noCategory`). The first data
// row, or 0 after the message.
int checkEntries(QWidget* parent, const Form& f, const QLineEdit* category, const QString& noCategory);

struct Field {
    QString column;   // the column written
    int sheetColumn;  // 0: not imported
    bool number;      // written only when the cell reads as a number
};

// The values one sheet row gives, in the order of the fields (texts trimmed, numbers as double).
struct Row {
    int number = 0;
    QStringList columns;
    QVariantList values;
    QString text(const QString& column) const;  // "" when the row does not fill the column
    void set(const QString& column, const QVariant& value);
};

struct Target {
    QString noun;  // "商品": "没有导入任何商品。"
    std::vector<Field> fields;
    QString codeColumn;   // unique codes, letter case aside: the stored ones and earlier rows' ones
    QString codeCaption;  // "商品编号": "商品编号“x”已存在"
    QString storedCodes;  // the query of the stored codes
    QVariantList storedCodesParams;
    // A refusal of the row ("客户名称为空"), before the code test; empty: none.
    std::function<QString(const Row&)> check;
    // A code for a row that gives none, free among `taken` (the codes stored and imported so far, lower case);
    // unset: the row is stored without one.
    std::function<QString(const QSet<QString>& taken)> proposeCode;
    // Writes the row; false fails the import and nothing is stored.
    std::function<bool(Connection&, Row&)> store;
    // The category every row is filed under, as the form shows it (the key and the name of its category box):
    // tested inside the import, which it refuses whole where the category is no longer as shown.
    const CategoryKind* category = nullptr;
    QString categoryKey, categoryName;
};

struct Result {
    bool done = false;  // committed (the report starts "导入完成！")
    QString report;
};
Result run(const QString& path, int firstRow, const Target& target);

// Runs `import` with both buttons disabled and shows its report; true when it was committed.
bool runAndReport(QWidget* parent, const Form& f, const std::function<Result()>& import);

// "INSERT INTO table (cols) VALUES (?, ...)".
bool insert(Connection& c, const QString& table, const QStringList& columns, const QVariantList& values);

}  // namespace SheetImport
