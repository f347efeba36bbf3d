#pragma once
// Pieces of the goods documents' saves that document.cpp and postdoc.cpp share; not for use outside the posting
// library. Reads are added to a batch (Reads) with others and judged once it has run.
#include <QStringList>
#include <functional>
#include <vector>

#include "posting/document.h"
#include "posting/ledger.h"

namespace Posting {

PostResult documentMissing();
// Real columns of one of the program's tables; the schema does not change while the program runs.
const QStringList& columnsOf(Connection& c, const QString& table);
// The id a header column holds: one of the header's id members, or a column of `more`.
qint64 headerId(const DocHeader& h, const QString& field);
// The header's values by column, those the table has.
void headerValues(Connection& c, const DocKind& k, const DocHeader& h, QStringList* cols, QVariantList* vals);

// A stored document: its header, then its lines of each line table.
struct DocumentReads {
    int header = -1;
    std::vector<int> lines;
};
DocumentReads readDocument(Reads& reads, const DocKind& k, qint64 id);
PostResult takeDocument(const Reads& reads, const DocumentReads& at, Document* doc);

// The kind's reference tests: the header's rows in their order, then the lines' goods.
struct ReferenceReads {
    int first = -1;     // the header's references, one read each from here on
    int goods = -1;     // the goods of the tested lines that are on file
    int anyGoods = -1;  // whether any goods item is
    QList<qint64> tested;
};
ReferenceReads readReferences(Reads& reads, const DocKind& k, const Document& doc);
PostResult judgeReferences(const Reads& reads, const DocKind& k, const ReferenceReads& at);
// The rows `refs` name, by the ids their fields hold: one read each from the index returned, judged in their order
// (the first gone gives its status and message).
int readRows(Reads& reads, const std::vector<DocReference>& refs, const std::function<qint64(const QString&)>& idOf);
PostResult judgeRows(const Reads& reads, const std::vector<DocReference>& refs, int first);

}  // namespace Posting
