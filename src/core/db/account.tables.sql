-- Operators and their rights.
CREATE TABLE czyb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  "user" TEXT COLLATE NOCASE UNIQUE,
  password TEXT,
  xm TEXT,
  qx TEXT,
  bz TEXT,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Accounting years.
CREATE TABLE CountInfo (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  "year" INTEGER,
  BeginDate TEXT,
  EndDate TEXT,
  bz INTEGER,
  BakDataName TEXT
);
