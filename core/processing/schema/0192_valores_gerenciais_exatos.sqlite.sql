-- Managerial opening balances and closing rows held as the accounting amounts are: the REAL of
-- their whole cents (an INTEGER when whole), which the exact sums read to the cent
-- (host/docs/saldos-gerenciais.md). An amount stored otherwise by an earlier writer (a REAL off
-- its cents) becomes the REAL of the same cents; whole cents stay as they are.

UPDATE IMPLSALDOGER SET VALORSALDOGER = VORN_CENTAVOS(VALORSALDOGER) / 100.0
WHERE typeof(VALORSALDOGER) = 'real' AND VALORSALDOGER IS NOT VORN_CENTAVOS(VALORSALDOGER) / 100.0;

UPDATE ZERAMENTOGER SET VALORZERAGER = VORN_CENTAVOS(VALORZERAGER) / 100.0
WHERE typeof(VALORZERAGER) = 'real' AND VALORZERAGER IS NOT VORN_CENTAVOS(VALORZERAGER) / 100.0;

UPDATE ZERAMENTOGERMOEDA SET VALORZERAGER = VORN_CENTAVOS(VALORZERAGER) / 100.0
WHERE typeof(VALORZERAGER) = 'real' AND VALORZERAGER IS NOT VORN_CENTAVOS(VALORZERAGER) / 100.0;
