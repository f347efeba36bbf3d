#pragma once
// The three category trees (goods, suppliers, customers): what differs between them. Every form that shows or
// edits a category tree takes one of these; the data routines restrict partner rows to the kind's dwlx.

class QString;

struct CategoryKind {
    int dwlx;                // 0 goods (spxxb_lb); 1 suppliers, 2 customers (wldwb_lb rows of that dwlx)
    const char* table;       // category table
    const char* itemTable;   // items filed by lbkey
    const char* codeColumn;  // the items' code, proposed from the category's prefix
    int editRight;           // rights position of the family's edit right
    const char* bz;          // the pick dialog's tree name: "sp", "gys", "kh"
    const char* rootText;    // root of the lists' and the pick dialog's trees
    const char* searchText;  // the lists' search node
    const char* editorForm;  // tree editor
    const char* editorRoot;  // root of the tree editor
    const char* dragSearch;  // a node bearing this name is never dragged and takes no drop
    const char* dialogForm;  // add / rename dialog
    const char* dialogCaption;
    const char* addCaption;
    const char* editCaption;
    const char* tooMany;     // the parent is too deep for another level
    const char* addRefused;  // items filed directly under the parent
    const char* deleteRefused;
    const char* deleteConfirm;
    const char* dragRefused;
    const char* pickCaption;
    const char* pickRefused;   // the pick dialog's refusal of a category with sub-categories
    bool searchFirst = false;  // the lists' search node stands above the root (else below it)

    static const CategoryKind& goods();
    static const CategoryKind& suppliers();
    static const CategoryKind& customers();
    static const CategoryKind* byBz(const QString& bz);  // null for any other name
};
