-- Advertisement slots: a picture and a link per slot.
CREATE TABLE jsb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ggbh TEXT,
  lj TEXT,
  pic BLOB
);
