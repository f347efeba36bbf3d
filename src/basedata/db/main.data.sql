-- The cash account, which extra fees and clear-debt vouchers are paid from.
INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (1, 'YH0001', '现金');

-- The walk-in customer that retail sales are made out to, in its own customer category.
INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz, nexpanded) VALUES (2, 'key0001', '零散客户', 'LSKH', 0);
INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz) VALUES (2, 'key0001', 'lskh', '零散客户', 'LSKH');
