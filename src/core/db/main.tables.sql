-- Settings row of the working database: exactly one row, shipped with the database. fjzzy: left by the reverse
-- close, the digest of the entered documents of the archive it brought back whole (Null: the data came back from no
-- archive); databases made before have no such column.
CREATE TABLE xtglb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  xsws INTEGER,
  jews INTEGER,
  dwmc TEXT COLLATE NOCASE,
  dwdz TEXT COLLATE NOCASE,
  lxr TEXT COLLATE NOCASE,
  lxrdh TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  sfdy INTEGER,
  qybz INTEGER,
  syrq TEXT,
  fjzzy TEXT
);

-- Grid column layouts: one row per column of one grid of one form.
CREATE TABLE GridSet (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  FormName TEXT COLLATE NOCASE,
  GridName TEXT COLLATE NOCASE,
  ColsSign TEXT COLLATE NOCASE,
  FieldName TEXT COLLATE NOCASE,
  Cols INTEGER,
  ColName TEXT,
  ColWidth INTEGER,
  Alignment INTEGER,
  Vis INTEGER,
  Visible INTEGER,
  PrintSign INTEGER,
  PrintWidth INTEGER,
  cols_sys INTEGER,
  ColName_Sys TEXT,
  Width_Sys INTEGER,
  Alignment_Sys INTEGER,
  Vis_Sys INTEGER,
  PrintSign_Sys INTEGER,
  PrintWidth_Sys INTEGER
);
CREATE INDEX GridSet_form ON GridSet (FormName, GridName);

-- Print texts and positions: nineteen rows per printing form.
CREATE TABLE reportset (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  frmname TEXT,
  obj TEXT,
  obj_name TEXT NOT NULL DEFAULT '',
  visble INTEGER NOT NULL DEFAULT 0,
  "Left" INTEGER NOT NULL DEFAULT 0,
  top INTEGER NOT NULL DEFAULT 0,
  Width INTEGER NOT NULL DEFAULT 0,
  Height INTEGER NOT NULL DEFAULT 0,
  Font_Name TEXT NOT NULL DEFAULT '宋体',
  Font_Size INTEGER NOT NULL DEFAULT 9,
  Font_Bold INTEGER NOT NULL DEFAULT 0,
  Font_WordWrap INTEGER NOT NULL DEFAULT 0,
  Alignment INTEGER NOT NULL DEFAULT 0,
  VerticalAlignment INTEGER NOT NULL DEFAULT 0,
  x1 INTEGER NOT NULL DEFAULT 0,
  y1 INTEGER NOT NULL DEFAULT 0,
  x2 INTEGER NOT NULL DEFAULT 0,
  y2 INTEGER NOT NULL DEFAULT 0,
  Lineweight INTEGER NOT NULL DEFAULT 0,
  LineStyle INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX reportset_form ON reportset (frmname);

-- Page settings, one row per report designer.
CREATE TABLE Report (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  frmName TEXT,
  TopMargin REAL,
  LeftMargin REAL,
  BottomMargin REAL,
  RightMargin REAL,
  PaperSize INTEGER,
  Orientation INTEGER
);
