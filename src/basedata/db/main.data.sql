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

-- Goods list: the grid's column layout (its labels also caption the goods editor) and its print layout.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintSign_Sys,
                     PrintWidth_Sys) VALUES
  ('frmjbxx_spgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500, 0, '序号', 600, 0, 1, 1, 500),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800, 1, 'ID', 800, 1, 0, 0, 800),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'lbkey', 'lbkey', 2, '类别编号', 0, 1, 0, 0, 0, 0, 2, '类别编号', 0, 1, 0, 0, 0),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'sslb', 'sslb', 3, '所属类别', 1500, 1, 1, 1, 1, 1200, 3, '所属类别', 1500, 1, 1, 1, 1200),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'spbh', 'spbh', 4, '商品编号', 1400, 1, 1, 1, 1, 1200, 4, '商品编号', 1400, 1, 1, 1, 1200),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'spmc', 'spmc', 5, '商品名称', 2000, 1, 1, 1, 1, 1800, 5, '商品名称', 2000, 1, 1, 1, 1800),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'pysz', 'pysz', 6, '拼音首字', 1000, 1, 1, 1, 0, 800, 6, '拼音首字', 1000, 1, 1, 0, 800),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'spdw', 'spdw', 7, '商品单位', 800, 0, 1, 1, 1, 900, 7, '商品单位', 800, 0, 1, 1, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'ggxh', 'ggxh', 8, '规格型号', 1200, 1, 1, 1, 1, 1000, 8, '规格型号', 1200, 1, 1, 1, 1000),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'tm', 'tm', 9, '条码', 1700, 1, 1, 1, 0, 1200, 9, '条码', 1700, 1, 1, 0, 1200),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'sb', 'sb', 10, '商标', 1000, 1, 1, 1, 0, 800, 10, '商标', 1000, 1, 1, 0, 800),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'dqsl', 'dqsl', 11, '当前数量', 1100, 2, 1, 1, 1, 1000, 11, '当前数量', 1100, 2, 1, 1, 1000),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'pjjj', 'pjjj', 12, '平均进价', 1100, 2, 1, 1, 1, 1000, 12, '平均进价', 1100, 2, 1, 1, 1000),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'pjsj', 'pjsj', 13, '平均售价', 1100, 2, 1, 1, 0, 1000, 13, '平均售价', 1100, 2, 1, 0, 1000),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'sxbj', 'sxbj', 14, '上限报警', 1000, 2, 1, 1, 0, 900, 14, '上限报警', 1000, 2, 1, 0, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'xxbj', 'xxbj', 15, '下限报警', 1000, 2, 1, 1, 0, 900, 15, '下限报警', 1000, 2, 1, 0, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'fjsx1', 'fjsx1', 16, '附加属性1', 1000, 1, 0, 1, 0, 900, 16, '附加属性1', 1000, 1, 0, 0, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'fjsx2', 'fjsx2', 17, '附加属性2', 1000, 1, 0, 1, 0, 900, 17, '附加属性2', 1000, 1, 0, 0, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'fjsx3', 'fjsx3', 18, '附加属性3', 1000, 1, 0, 1, 0, 900, 18, '附加属性3', 1000, 1, 0, 0, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'fjsx4', 'fjsx4', 19, '附加属性4', 1000, 1, 0, 1, 0, 900, 19, '附加属性4', 1000, 1, 0, 0, 900),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'bz', 'bz', 20, '备注', 2000, 1, 1, 1, 0, 1500, 20, '备注', 2000, 1, 1, 0, 1500),
  ('frmjbxx_spgl', 'VSFlexGrid1', 'by', 'by', 21, '备用', 0, 1, 0, 0, 0, 0, 21, '备用', 0, 1, 0, 0, 0);
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjbxx_spgl', '商品信息', '000000');

-- Supplier and customer lists: the grids' column layouts (their labels also caption the partner editors) and
-- their print layouts.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintSign_Sys,
                     PrintWidth_Sys) VALUES
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500, 0, '序号', 600, 0, 1, 1, 500),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800, 1, 'ID', 800, 1, 0, 0, 800),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'lbkey', 'lbkey', 2, '类别编号', 0, 1, 0, 0, 0, 0, 2, '类别编号', 0, 1, 0, 0, 0),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'sslb', 'sslb', 3, '所属类别', 1500, 1, 1, 1, 1, 1200, 3, '所属类别', 1500, 1, 1, 1, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'dwbh', 'dwbh', 4, '供应商编号', 1400, 1, 1, 1, 1, 1200, 4, '供应商编号', 1400, 1, 1, 1, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'dwmc', 'dwmc', 5, '供应商名称', 2200, 1, 1, 1, 1, 2000, 5, '供应商名称', 2200, 1, 1, 1, 2000),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'pysz', 'pysz', 6, '拼音首字', 1000, 1, 1, 1, 0, 800, 6, '拼音首字', 1000, 1, 1, 0, 800),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'dh', 'dh', 7, '单位电话', 1300, 1, 1, 1, 1, 1200, 7, '单位电话', 1300, 1, 1, 1, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'cz', 'cz', 8, '传真', 1300, 1, 1, 1, 0, 1200, 8, '传真', 1300, 1, 1, 0, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'lxr', 'lxr', 9, '联系人', 1000, 1, 1, 1, 1, 900, 9, '联系人', 1000, 1, 1, 1, 900),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'lxrsj', 'lxrsj', 10, '联系人手机', 1500, 1, 1, 1, 1, 1200, 10, '联系人手机', 1500, 1, 1, 1, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'dwdz', 'dwdz', 11, '地址', 2500, 1, 1, 1, 1, 2000, 11, '地址', 2500, 1, 1, 1, 2000),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'jhdz', 'jhdz', 12, '交货地址', 2500, 1, 1, 1, 0, 2000, 12, '交货地址', 2500, 1, 1, 0, 2000),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'qkje', 'qkje', 13, '欠款金额', 1300, 2, 1, 1, 1, 1200, 13, '欠款金额', 1300, 2, 1, 1, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'yb', 'yb', 14, '邮政编码', 1000, 1, 1, 1, 0, 900, 14, '邮政编码', 1000, 1, 1, 0, 900),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'sh', 'sh', 15, '税号', 1500, 1, 1, 1, 0, 1200, 15, '税号', 1500, 1, 1, 0, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'wz', 'wz', 16, '公司网址', 1500, 1, 1, 1, 0, 1200, 16, '公司网址', 1500, 1, 1, 0, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'email', 'email', 17, '电子信箱', 1500, 1, 1, 1, 0, 1200, 17, '电子信箱', 1500, 1, 1, 0, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'khyh', 'khyh', 18, '开户银行', 1500, 1, 1, 1, 0, 1200, 18, '开户银行', 1500, 1, 1, 0, 1200),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'yhzh', 'yhzh', 19, '银行账号', 1800, 1, 1, 1, 0, 1500, 19, '银行账号', 1800, 1, 1, 0, 1500),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'fjsx1', 'fjsx1', 20, '附加属性1', 1000, 1, 0, 1, 0, 900, 20, '附加属性1', 1000, 1, 0, 0, 900),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'fjsx2', 'fjsx2', 21, '附加属性2', 1000, 1, 0, 1, 0, 900, 21, '附加属性2', 1000, 1, 0, 0, 900),
  ('frmjbxx_gysgl', 'VSFlexGrid1', 'bz', 'bz', 22, '备注', 2000, 1, 1, 1, 0, 1500, 22, '备注', 2000, 1, 1, 0, 1500),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500, 0, '序号', 600, 0, 1, 1, 500),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800, 1, 'ID', 800, 1, 0, 0, 800),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'lbkey', 'lbkey', 2, '类别编号', 0, 1, 0, 0, 0, 0, 2, '类别编号', 0, 1, 0, 0, 0),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'sslb', 'sslb', 3, '所属类别', 1500, 1, 1, 1, 1, 1200, 3, '所属类别', 1500, 1, 1, 1, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'dwbh', 'dwbh', 4, '客户编号', 1400, 1, 1, 1, 1, 1200, 4, '客户编号', 1400, 1, 1, 1, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'dwmc', 'dwmc', 5, '客户名称', 2200, 1, 1, 1, 1, 2000, 5, '客户名称', 2200, 1, 1, 1, 2000),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'pysz', 'pysz', 6, '拼音首字', 1000, 1, 1, 1, 0, 800, 6, '拼音首字', 1000, 1, 1, 0, 800),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'dh', 'dh', 7, '单位电话', 1300, 1, 1, 1, 1, 1200, 7, '单位电话', 1300, 1, 1, 1, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'cz', 'cz', 8, '传真', 1300, 1, 1, 1, 0, 1200, 8, '传真', 1300, 1, 1, 0, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'lxr', 'lxr', 9, '联系人', 1000, 1, 1, 1, 1, 900, 9, '联系人', 1000, 1, 1, 1, 900),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'lxrsj', 'lxrsj', 10, '联系人手机', 1500, 1, 1, 1, 1, 1200, 10, '联系人手机', 1500, 1, 1, 1, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'dwdz', 'dwdz', 11, '地址', 2500, 1, 1, 1, 1, 2000, 11, '地址', 2500, 1, 1, 1, 2000),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'jhdz', 'jhdz', 12, '交货地址', 2500, 1, 1, 1, 0, 2000, 12, '交货地址', 2500, 1, 1, 0, 2000),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'qkje', 'qkje', 13, '欠款金额', 1300, 2, 1, 1, 1, 1200, 13, '欠款金额', 1300, 2, 1, 1, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'yb', 'yb', 14, '邮政编码', 1000, 1, 1, 1, 0, 900, 14, '邮政编码', 1000, 1, 1, 0, 900),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'sh', 'sh', 15, '税号', 1500, 1, 1, 1, 0, 1200, 15, '税号', 1500, 1, 1, 0, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'wz', 'wz', 16, '公司网址', 1500, 1, 1, 1, 0, 1200, 16, '公司网址', 1500, 1, 1, 0, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'email', 'email', 17, '电子信箱', 1500, 1, 1, 1, 0, 1200, 17, '电子信箱', 1500, 1, 1, 0, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'khyh', 'khyh', 18, '开户银行', 1500, 1, 1, 1, 0, 1200, 18, '开户银行', 1500, 1, 1, 0, 1200),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'yhzh', 'yhzh', 19, '银行账号', 1800, 1, 1, 1, 0, 1500, 19, '银行账号', 1800, 1, 1, 0, 1500),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'fjsx1', 'fjsx1', 20, '附加属性1', 1000, 1, 0, 1, 0, 900, 20, '附加属性1', 1000, 1, 0, 0, 900),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'fjsx2', 'fjsx2', 21, '附加属性2', 1000, 1, 0, 1, 0, 900, 21, '附加属性2', 1000, 1, 0, 0, 900),
  ('frmjbxx_khgl', 'VSFlexGrid1', 'bz', 'bz', 22, '备注', 2000, 1, 1, 1, 0, 1500, 22, '备注', 2000, 1, 1, 0, 1500);
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjbxx_gysgl', '供应商信息', '000000'),
  ('frmjbxx_khgl', '客户信息', '000000');
