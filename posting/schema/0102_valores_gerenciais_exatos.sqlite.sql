-- Managerial amounts held as the accounting amounts are: the REAL of their whole cents (an INTEGER
-- when whole), which the exact sums read to the cent (host/docs/saldos-gerenciais.md). An amount
-- stored otherwise by an earlier writer (a REAL off its cents) becomes the REAL of the same cents;
-- whole cents stay as they are.

UPDATE LCTOGER SET VALORLCTOGER = VORN_CENTAVOS(VALORLCTOGER) / 100.0
WHERE typeof(VALORLCTOGER) = 'real' AND VALORLCTOGER IS NOT VORN_CENTAVOS(VALORLCTOGER) / 100.0;

UPDATE LCTOGER SET VALORLCTOGERMOEDA = VORN_CENTAVOS(VALORLCTOGERMOEDA) / 100.0
WHERE typeof(VALORLCTOGERMOEDA) = 'real' AND VALORLCTOGERMOEDA IS NOT VORN_CENTAVOS(VALORLCTOGERMOEDA) / 100.0;
