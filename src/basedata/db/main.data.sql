-- The cash account, which extra fees and clear-debt vouchers are paid from.
INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (1, 'YH0001', '现金');

-- The walk-in customer that retail sales are made out to, in its own customer category.
INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz, nexpanded) VALUES (2, 'key0001', '零散客户', 'LSKH', 0);
INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz) VALUES (2, 'key0001', 'lskh', '零散客户', 'LSKH');

-- Grid layouts of the warehouse, employee, unit, fee item, in/out type and bank account lists. Column 0 holds
-- the row numbers (key hh); the id column is available but not shown. The factory values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'ckbh', 'ckbh', 2, '仓库编号', 1500, 1, 1, 1, 1, 1500),
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'ckmc', 'ckmc', 3, '仓库名称', 2200, 1, 1, 1, 1, 2200),
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'pysz', 'pysz', 4, '拼音首字', 1300, 1, 1, 1, 1, 1300),
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'mrck', 'sfmr', 5, '默认仓库', 1000, 0, 1, 1, 1, 1000),
  ('frmjbxx_ckgl', 'VSFlexGrid1', 'bz', 'bz', 6, '备注', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'ygbh', 'ygbh', 2, '员工编号', 1500, 1, 1, 1, 1, 1500),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'ygmc', 'ygmc', 3, '员工名称', 2000, 1, 1, 1, 1, 2000),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'pysz', 'pysz', 4, '拼音首字', 1300, 1, 1, 1, 1, 1300),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'mryg', 'sfmr', 5, '默认员工', 1000, 0, 1, 1, 1, 1000),
  ('frmjbxx_yggl', 'VSFlexGrid1', 'bz', 'bz', 6, '备注', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_qtgl_spdw', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qtgl_spdw', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qtgl_spdw', 'VSFlexGrid1', 'dwmc', 'dwmc', 2, '商品单位', 2500, 1, 1, 1, 1, 2500),
  ('frmjbxx_qtgl_fjfy', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qtgl_fjfy', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qtgl_fjfy', 'VSFlexGrid1', 'fymc', 'fymc', 2, '费用名称', 3000, 1, 1, 1, 1, 3000),
  ('frmjbxx_qtgl_crklx', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qtgl_crklx', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qtgl_crklx', 'VSFlexGrid1', 'lxmc', 'lxmc', 2, '类型名称', 2500, 1, 1, 1, 1, 2500),
  ('frmjbxx_qtgl_crklx', 'VSFlexGrid1', 'lx', 'lx', 3, '出入库', 1200, 0, 1, 1, 1, 1200),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'yhbh', 'yhbh', 2, '银行编号', 1500, 1, 1, 1, 1, 1500),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'yhmc', 'yhmc', 3, '银行名称', 2000, 1, 1, 1, 1, 2000),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'yhzh', 'yhzh', 4, '银行账号', 2500, 1, 1, 1, 1, 2500),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'yhye', 'yhye', 5, '银行余额', 1800, 2, 1, 1, 1, 1800),
  ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 'bz', 'bz', 6, '备注', 3000, 1, 1, 1, 1, 3000);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjbxx_ckgl', 'frmjbxx_yggl', 'frmjbxx_qtgl_spdw', 'frmjbxx_qtgl_fjfy',
                     'frmjbxx_qtgl_crklx', 'frmjbxx_qtgl_yhzhgl');

-- Print layouts of the same lists: a title, no head texts.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjbxx_ckgl', '仓库信息', '000000'),
  ('frmjbxx_yggl', '员工信息', '000000'),
  ('frmjbxx_qtgl_spdw', '商品单位', '000000'),
  ('frmjbxx_qtgl_fjfy', '附加费用', '000000'),
  ('frmjbxx_qtgl_crklx', '出入库类型', '000000'),
  ('frmjbxx_qtgl_yhzhgl', '银行账户', '000000');
