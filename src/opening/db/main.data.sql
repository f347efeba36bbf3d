-- Grid layouts of the four opening-balance registers. Column 0 holds the row numbers (key hh); the id columns
-- are placed but not shown; the stock register prints narrower than it shows, to fit a portrait page. The factory
-- values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'dwid', 'dwid', 2, '供应商ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'dwbh', 'dwbh', 3, '供应商编号', 1500, 1, 1, 1, 1, 1500),
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'dwmc', 'dwmc', 4, '供应商名称', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'qcyfk', 'kxje', 5, '期初应付款', 1800, 2, 1, 1, 1, 1800),
  ('frmjbxx_qcxx_qcyfk', 'VSFlexGrid1', 'bz', 'bz', 6, '备注', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'dwid', 'dwid', 2, '客户ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'dwbh', 'dwbh', 3, '客户编号', 1500, 1, 1, 1, 1, 1500),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'dwmc', 'dwmc', 4, '客户名称', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'qcysk', 'kxje', 5, '期初应收款', 1800, 2, 1, 1, 1, 1800),
  ('frmjbxx_qcxx_qcysk', 'VSFlexGrid1', 'bz', 'bz', 6, '备注', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'ckid', 'ckid', 2, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'ckbh', 'ckbh', 3, '仓库编号', 1200, 1, 0, 1, 0, 1200),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'ckmc', 'ckmc', 4, '所在仓库', 1500, 1, 1, 1, 1, 1200),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'sslb', 'ntext', 5, '商品类别', 1300, 1, 1, 1, 1, 1000),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'spid', 'spid', 6, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'spbh', 'spbh', 7, '商品编号', 1300, 1, 1, 1, 1, 1100),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'spmc', 'spmc', 8, '商品名称', 2200, 1, 1, 1, 1, 1800),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'ggxh', 'ggxh', 9, '规格型号', 1300, 1, 1, 1, 1, 1000),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'spdw', 'spdw', 10, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'qcsl', 'qcsl', 11, '期初数量', 1200, 2, 1, 1, 1, 1100),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'qcdj', 'qcdj', 12, '期初单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjbxx_qcxx_qckc', 'VSFlexGrid1', 'qchj', 'qchj', 13, '期初金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'spid', 'spid', 2, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'spbh', 'spbh', 3, '商品编号', 1300, 1, 1, 1, 1, 1300),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'spmc', 'spmc', 4, '商品名称', 2200, 1, 1, 1, 1, 2200),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'ggxh', 'ggxh', 5, '规格型号', 1300, 1, 1, 1, 1, 1300),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'spdw', 'spdw', 6, '单位', 700, 0, 1, 1, 1, 700),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'lx', 'lx', 7, '类型', 800, 0, 1, 1, 1, 800),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'sl', 'sl', 8, '数量', 1200, 2, 1, 1, 1, 1200),
  ('frmjbxx_qcxx_qcjrjc', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 3000, 1, 1, 1, 1, 3000);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjbxx_qcxx_qcyfk', 'frmjbxx_qcxx_qcysk', 'frmjbxx_qcxx_qckc', 'frmjbxx_qcxx_qcjrjc');

-- Print layouts of the same registers: a title, no head texts.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjbxx_qcxx_qcyfk', '期初应付款', '000000'),
  ('frmjbxx_qcxx_qcysk', '期初应收款', '000000'),
  ('frmjbxx_qcxx_qckc', '期初库存', '000000'),
  ('frmjbxx_qcxx_qcjrjc', '期初借入借出', '000000');
