INSERT INTO xtglb (xsws, jews, dwmc, dwdz, lxr, lxrdh, bz, sfdy, qybz, syrq)
  VALUES (2, 2, '', '', '', '', '', 0, 0, NULL);
