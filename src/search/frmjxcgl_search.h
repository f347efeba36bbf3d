#pragma once
// The document search dialog of the registers ("frmjxcgl_search"); see docsearch.h for the call.
#include "search/docsearch.h"
#include "search/searchdialog.h"

class frmjxcgl_search : public SearchDialog {
    Q_OBJECT
public:
    explicit frmjxcgl_search(QWidget* parent = nullptr);

    // The register's period and fill method; SourceForm and SourceGrid are taken from it.
    void setLink(const Search::RegisterLink& link);

    void cmdcx_Click() override;

protected:
    void Form_Load() override;

private:
    Search::RegisterLink m_link;
};
