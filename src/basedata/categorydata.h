#pragma once
// Category rows of one kind: keys, tests, writes and the move of a subtree. A key is the root "key" followed
// by four digits per level (at most 30 characters); a key's subtree is every key that begins with it. Keys
// reach SQL as bound values, in LIKE patterns of SqlLike::startsWith.
#include <QSet>
#include <QString>

#include "core/db.h"

struct CategoryKind;
class QWidget;

namespace Category {

inline const char* kRootKey = "key";
inline const char* kSearchKey = "keycz";
constexpr int kMaxKeyLength = 30;
constexpr int kMaxChildNumber = 9999;

QString parentKey(const QString& key);  // the key without its last four characters, blanks trimmed
QString childKey(const QString& parent, int number);
bool inSubtree(const QString& key, const QString& top);  // key begins with top

// All rows of the kind (nkey, ntext, pysz, nexpanded) in key order; null when the query failed.
RecordsetPtr rows(const CategoryKind& kind);

// Answer of a test query. A query that fails answers Failed, which the callers take as a refusal.
enum class Probe { No, Yes, Failed };
// Whether a test's answer refuses the command: Yes refuses with `words`, Failed with the words of the failed read
// (ExecSQL's last), each said on `window`; No refuses nothing.
bool refused(Probe p, const QString& words, QWidget* window);
Probe hasDescendants(const CategoryKind& kind, const QString& key);
Probe hasItems(const CategoryKind& kind, const QString& key);  // items filed directly under the key
Probe exists(const CategoryKind& kind, const QString& key);
Probe nameTaken(const CategoryKind& kind, const QString& name, const QString& exceptKey = QString());
Probe prefixTaken(const CategoryKind& kind, const QString& prefix, const QString& exceptKey = QString());

// Whether the category holds the walk-in customer ("lskh"), which retail sales are made out to: its category
// keeps its name and stays. Always No for the other kinds.
Probe holdsWalkIn(const CategoryKind& kind, const QString& key);

// Whether the category a form files an item under still stands as the form shows it, its key and its name, read
// through `conn` inside the save that files it: another workstation may have moved it since (its key then another's
// or none's), renamed or deleted it. Gone: no category of the kind holds the key; Changed: another name stands at it.
enum class Filing { AsShown, Changed, Gone, Failed };
Filing filing(const CategoryKind& kind, Connection& conn, const QString& key, const QString& name);
// The refusal of a save whose category is no longer as shown: the category is to be picked again.
QString changedMeanwhile(const CategoryKind& kind);

// The stored code prefix of a category into `prefix`, Null when the row or its prefix is missing; false when it could
// not be read (ExecSQL's last failure says why).
bool prefixOf(const CategoryKind& kind, const QString& key, QVariant* prefix);

// The code prefix proposed for a name: its pinyin initials, with one "*" more for as long as a row of the
// kind holds it. Ends at the first failing query with what it has.
QString proposePrefix(const CategoryKind& kind, const QString& name);

// The code proposed for a new item of the category `key`: the category's prefix followed by the first number
// from 1 up, at least six digits, that no item of that category bears (letter case aside). Null when the
// category row is missing or a read failed (ExecSQL_Ok() then false): no code is proposed from what was not read.
QString nextItemCode(const CategoryKind& kind, const QString& key);
// The first code `prefix` + number (from *from up, at least six digits) that is not in `used` (lower case);
// *from moves on to that number, so that a run of proposals does not search from 1 again.
QString firstFreeCode(const QString& prefix, const QSet<QString>& used, qint64* from);

enum class KeyOutcome { Ok, TooDeep, Full, Failed };
// The lowest child number of `parent` that neither the tree (`taken`) nor the kind's table holds; `own`, the
// present key of a category being moved, counts as free. Reads through `conn` when given.
KeyOutcome newChildKey(const CategoryKind& kind, const QString& parent, const QSet<QString>& taken, QString* key,
                       Connection* conn = nullptr, const QString& own = QString());
// Told when all 9999 child numbers of a parent are in use.
QString fullMessage();

bool insert(const CategoryKind& kind, const QString& key, const QString& name, const QString& prefix, QString* error);
// Writes the name and the prefix, each but where it is null (left as stored; both null: nothing is written). False
// with a reason when the statement failed or no row has the key.
bool update(const CategoryKind& kind, const QString& key, const QString& name, const QString& prefix, QString* error);
// Deletes the category while it is an empty leaf; false with the reason when it is not (any more) or failed.
bool remove(const CategoryKind& kind, const QString& key, QString* error);
bool setExpanded(const CategoryKind& kind, const QString& key, bool open);

enum class DropOutcome { Ok, TooDeep, TargetHasItems, IntoOwnSubtree, Gone, Full, Failed };
// The database tests of a drop: the moved subtree stays within the key length, and the target holds no items.
// A test that cannot run gives Failed (ExecSQL's or `conn`'s last failure says why). Reads through `conn` when given.
DropOutcome checkDrop(const CategoryKind& kind, const QString& dragged, const QString& target,
                      Connection* conn = nullptr);

struct MoveResult {
    DropOutcome outcome = DropOutcome::Failed;
    QString newKey;  // the moved category's key afterwards (its old key when it stayed where it was)
    QString error;
};
// Moves the category `dragged` with its subtree under `target` in one transaction: the tests run again inside
// it, the new key is the lowest free child number of the target (`treeKeys` and the table both count), then
// the category keys of the subtree and the lbkey of every item filed in it are rewritten.
MoveResult move(const CategoryKind& kind, const QString& dragged, const QString& target, const QSet<QString>& treeKeys);

}  // namespace Category
