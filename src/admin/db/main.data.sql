-- Operator list: its grid layout (the id is available but not shown; a password is never shown) and print layout.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmxtgl_czygl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmxtgl_czygl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmxtgl_czygl', 'VSFlexGrid1', 'user', 'user', 2, '操作员', 1800, 1, 1, 1, 1, 1800),
  ('frmxtgl_czygl', 'VSFlexGrid1', 'xm', 'xm', 3, '姓名', 1800, 1, 1, 1, 1, 1800),
  ('frmxtgl_czygl', 'VSFlexGrid1', 'bz', 'bz', 4, '备注', 4000, 1, 1, 1, 1, 4000),
  ('frmxtgl_czygl', 'VSFlexGrid1', 'password', 'password', 5, '口令', 0, 1, 0, 0, 0, 0);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName = 'frmxtgl_czygl';

INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmxtgl_czygl', '操作员信息', '000000');
