INSERT INTO xtglb (xsws, jews, dwmc, dwdz, lxr, lxrdh, bz, sfdy, qybz, syrq)
  VALUES (2, 4, '', '', '', '', '', 0, 0, NULL);
