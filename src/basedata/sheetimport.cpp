#include "basedata/sheetimport.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

#include "basedata/categorydata.h"
#include "basedata/frmxz_lb.h"
#include "common/formbits.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/filedialog.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"
#include "platform/workbookreader.h"

namespace SheetImport {
namespace {
constexpr int kListedRefusals = 20;
}

bool numeric(const QString& text, double* value)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return false;
    bool ok = false;
    const double v = ReadNum(t, &ok);  // the bound of every number read
    if (ok && value) *value = v;
    return ok;
}

int startRow(const QString& text)
{
    double start = 0;
    // Half-way start rows go to the even neighbour, as the sheet's row numbers were always read.
    if (!numeric(text, &start)) return 0;
    const double row = std::nearbyint(start);
    return row < 1 || row > WorkbookReader::kMaxRows ? 0 : int(row);
}

void chooseFile(QWidget* parent, QLineEdit* box, const QString& filter, const QStringList& endings)
{
    const QString name = FileDialog::getOpenFileName(parent, QStringLiteral("选择导入的Excel文件"), filter);
    if (name.isEmpty()) return;  // cancelled: the file chosen before stays
    box->setText(name);
    const QString t = box->text().trimmed();
    for (const QString& e : endings)
        if (t.endsWith(e)) return;
    if (t.isEmpty()) return;
    MsgBox::info(QStringLiteral("选择了非法文件，请重新选择！"), parent);
    box->clear();
}

Form buildForm(QDialog* dlg)
{
    using namespace FormBits;
    Form f;
    f.frame = new QGroupBox(dlg);
    f.grid = new QGridLayout(f.frame);
    f.txtwj = lineEdit(f.frame, "txtwj", 32767);
    f.txtwj->setReadOnly(true);  // only the file chooser fills it
    QWidget* file = pickRow(f.frame, f.txtwj, "cmdxzwj", &f.cmdxzwj);
    f.txtqsh = lineEdit(f.frame, "txtqsh");
    f.txtqsh->setText(QStringLiteral("2"));
    f.txtqsh->setFixedWidth(60);
    InputAids::install(f.txtqsh, InputAids::EnterTab | InputAids::Numeric);
    f.grid->addWidget(label(f.frame, "lbldwmc", QStringLiteral("导入数据源文件（Excel）：")), 0, 0, 1, 4);
    f.grid->addWidget(label(f.frame, "Label1", QStringLiteral("数据起始行：")), 0, 6, Qt::AlignRight);
    f.grid->addWidget(f.txtqsh, 0, 7);
    f.grid->addWidget(file, 1, 0, 1, 8);
    f.grid->setColumnStretch(8, 1);

    f.lblts = label(dlg, "lblts", QStringLiteral("提示：各文本框输入该属性对应的Excel的列，如A、B"));
    QPalette p = f.lblts->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    f.lblts->setPalette(p);
    f.cmdqd = button(dlg, "cmdqd", QStringLiteral("导 入(&I)"));
    f.cmdtc = button(dlg, "cmdtc", QStringLiteral("退 出(&X)"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(f.lblts, 1);
    bottom->addWidget(f.cmdqd);
    bottom->addWidget(f.cmdtc);
    auto* layout = new QVBoxLayout(dlg);
    layout->addWidget(f.frame);
    layout->addLayout(bottom);
    QObject::connect(f.cmdtc, &QPushButton::clicked, dlg, &QDialog::reject);
    return f;
}

QLineEdit* addCategory(const Form& f, QPushButton** pick, const QString& caption)
{
    QLineEdit* box = FormBits::lineEdit(f.frame, "txtlb");
    FormBits::displayOnly(box);
    f.grid->addWidget(FormBits::label(f.frame, "lbllb", caption), 2, 4, Qt::AlignRight);
    f.grid->addWidget(FormBits::pickRow(f.frame, box, "cmdlb", pick), 2, 5, 1, 3);
    return box;
}

void pickCategory(const CategoryKind& kind, QWidget* parent, QLineEdit* box)
{
    if (!Category_Pick(kind, parent)) return;
    box->setText(lc::xz_lbmc);
    box->setProperty("Tag", lc::xz_lbkey);
}

int checkEntries(QWidget* parent, const Form& f, const QLineEdit* category, const QString& noCategory)
{
    if (f.txtwj->text().trimmed().isEmpty()) {
        MsgBox::info(QStringLiteral("请正确选择导入的Excel文件！"), parent);
        return 0;
    }
    const int start = startRow(f.txtqsh->text());
    if (start == 0) {
        MsgBox::info(QStringLiteral("请正确输入数据起始行！"), parent);
        return 0;
    }
    if (category->text().trimmed().isEmpty()) {
        MsgBox::info(noCategory, parent);
        return 0;
    }
    return start;
}

bool runAndReport(QWidget* parent, const Form& f, const std::function<Result()>& import)
{
    f.cmdqd->setEnabled(false);
    f.cmdtc->setEnabled(false);
    const Result r = import();
    f.cmdqd->setEnabled(true);
    f.cmdtc->setEnabled(true);
    MsgBox::info(r.report, parent);
    return r.done;
}

QString Row::text(const QString& column) const
{
    const int i = int(columns.indexOf(column));
    return i < 0 ? QString() : values.at(i).toString();
}

void Row::set(const QString& column, const QVariant& value)
{
    const int i = int(columns.indexOf(column));
    if (i >= 0) {
        values[i] = value;
        return;
    }
    columns << column;
    values << value;
}

bool insert(Connection& c, const QString& table, const QStringList& columns, const QVariantList& values)
{
    return c.exec(InsertSQL(table, columns), values);
}

Result run(const QString& path, int firstRow, const Target& t)
{
    Result r;
    WorkbookReader::Sheet sheet;
    QString error;
    if (!WorkbookReader::read(path, &sheet, &error)) {
        r.report = QStringLiteral("导入失败：") + error;
        return r;
    }
    const QString nothing = QStringLiteral("\n没有导入任何") + t.noun + QStringLiteral("。");
    const QString where = t.noun + QStringLiteral(" import");
    ConnectionPtr c = DbFailure::begun(ConnStr_Main(), where, &error, DbFailure::kUnchanged);
    if (!c) {
        r.report = QStringLiteral("导入失败：") + error;
        return r;
    }
    auto fail = [&](const QString& text) {
        r.report = text + DbFailure::report(where, *c, DbFailure::kUnchanged) + nothing;
        c->rollback();
        return r;
    };
    if (t.category) {
        // Another workstation may have moved, renamed or deleted it since it was picked.
        const Category::Filing f = Category::filing(*t.category, *c, t.categoryKey, t.categoryName);
        if (f == Category::Filing::Failed) return fail(QStringLiteral("导入失败："));
        if (f != Category::Filing::AsShown) {
            c->rollback();
            r.report = Category::changedMeanwhile(*t.category) + nothing;
            return r;
        }
    }
    QSet<QString> codes;  // codes stored and imported so far, letter case aside
    RecordsetPtr known = c->query(t.storedCodes, t.storedCodesParams);
    if (!known) return fail(QStringLiteral("导入失败："));
    for (; !known->eof(); known->moveNext()) codes.insert(known->str(0).trimmed().toLower());

    int imported = 0;
    QStringList refused;
    // Only the rows that hold cells: a blank row imports nothing.
    const auto& rows = sheet.cells;
    for (auto it = rows.lowerBound(firstRow); it != rows.end(); ++it) {
        const int n = it.key();
        Row row;
        row.number = n;
        bool blank = true;
        for (const Field& f : t.fields) {
            if (!f.sheetColumn) continue;
            const QString cell = sheet.cell(n, f.sheetColumn).trimmed();
            if (!cell.isEmpty()) blank = false;
            double v = 0;
            if (f.number && !numeric(cell, &v)) continue;
            row.set(f.column, f.number ? QVariant(v) : QVariant(cell));
        }
        if (blank) continue;
        QString why = t.check ? t.check(row) : QString();
        if (why.isEmpty() && t.proposeCode && row.text(t.codeColumn).isEmpty())
            row.set(t.codeColumn, t.proposeCode(codes));
        const QString code = row.text(t.codeColumn);
        if (why.isEmpty() && !code.isEmpty() && codes.contains(code.toLower()))
            why = t.codeCaption + QStringLiteral("“%1”已存在").arg(code);
        if (!why.isEmpty()) {
            refused << QStringLiteral("第%1行：").arg(n) + why;
            continue;
        }
        if (!t.store(*c, row)) return fail(QStringLiteral("导入失败（第%1行）：").arg(n));
        if (!code.isEmpty()) codes.insert(code.toLower());
        ++imported;
    }
    if (!c->commit()) return fail(QStringLiteral("导入失败："));
    c->refreshStatistics();  // many rows at once: the server plans the next lists from them
    r.done = true;
    r.report = QStringLiteral("导入完成！\n导入%1行，拒绝%2行。").arg(imported).arg(refused.size());
    if (!refused.isEmpty()) {
        r.report += '\n' + refused.mid(0, kListedRefusals).join('\n');
        if (refused.size() > kListedRefusals) r.report += QStringLiteral("\n……");
    }
    return r;
}

}  // namespace SheetImport
