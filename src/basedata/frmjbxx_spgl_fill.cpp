// The one fill of the goods list: every value written into the column of its key, quantities and prices in
// their number formats, row numbers in column 0; the rows handed to the grid in one pass.
#include <QFrame>
#include <QTimer>

#include "basedata/frmjbxx_spgl.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"

QString frmjbxx_spgl::goodsQuery()
{
    return QStringLiteral(
        "SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb ON "
        "spxxb.lbkey = spxxb_lb.nkey");
}

namespace {
enum class Format { Text, Quantity, Amount };
struct Source {
    int col;
    int field;
    Format format;
};

// The twenty keys the fill knows and the field each reads; other keys stay empty.
Format formatOf(const QString& key, QString* field)
{
    static const QHash<QString, std::pair<const char*, Format>> keys = {
        {"id", {"id", Format::Text}},         {"lbkey", {"nkey", Format::Text}},
        {"sslb", {"ntext", Format::Text}},    {"spbh", {"spbh", Format::Text}},
        {"spmc", {"spmc", Format::Text}},     {"pysz", {"pysz", Format::Text}},
        {"spdw", {"spdw", Format::Text}},     {"ggxh", {"ggxh", Format::Text}},
        {"tm", {"tm", Format::Text}},         {"sb", {"sb", Format::Text}},
        {"bz", {"bz", Format::Text}},         {"fjsx1", {"fjsx1", Format::Text}},
        {"fjsx2", {"fjsx2", Format::Text}},   {"fjsx3", {"fjsx3", Format::Text}},
        {"fjsx4", {"fjsx4", Format::Text}},   {"dqsl", {"dqsl", Format::Quantity}},
        {"sxbj", {"sxbj", Format::Quantity}}, {"xxbj", {"xxbj", Format::Quantity}},
        {"pjjj", {"pjjj", Format::Amount}},   {"pjsj", {"pjsj", Format::Amount}}};
    const auto it = keys.constFind(key);
    if (it == keys.constEnd()) return Format::Text;
    *field = QString::fromLatin1(it->first);
    return it->second;
}
}  // namespace

void frmjbxx_spgl::zcx_spxxbsql_wgfz(const QString& ssql, const QVariantList& params)
{
    FlexGrid* g = VSFlexGrid1;
    framewait->show();
    framewait->raise();
    timerwait->start();
    g->setRows(1);
    RecordsetPtr rs = ExecSQL(ssql, params);
    if (rs && !rs->eof()) {
        std::vector<Source> sources;
        for (int c = 0; c < g->Cols(); ++c) {
            QString field;
            const Format f = formatOf(g->ColKey(c), &field);
            const int i = field.isEmpty() ? -1 : rs->fieldIndex(field);
            if (i >= 0) sources.push_back({c, i, f});
        }
        std::vector<QStringList> rows;
        rows.reserve(size_t(rs->recordCount()));
        const int cols = g->Cols();
        for (; !rs->eof(); rs->moveNext()) {
            QStringList cells;
            cells.resize(cols);
            for (const Source& s : sources) {
                const QVariant v = rs->value(s.field);
                if (v.isNull()) continue;
                switch (s.format) {
                    case Format::Text:
                        cells[s.col] = v.toString();
                        break;
                    case Format::Quantity:
                        cells[s.col] = FormatNum(v.toDouble(), lc::xsws);
                        break;
                    case Format::Amount:
                        cells[s.col] = FormatNum(v.toDouble(), lc::jews);
                        break;
                }
            }
            cells[0] = QString::number(rows.size() + 1);
            rows.push_back(std::move(cells));
        }
        g->appendRows(rows);
        g->Select(1, 0);
    }
    framewait->hide();
    timerwait->stop();
}
