// TnDMValorSaldoDebCred: the days, users, batches and transactions of a company whose debits and
// credits do not balance, from the stored daily balances (SALDOCTB) and the entries (LCTOCTB), and
// the running list an entry screen keeps while it posts, edits and deletes entries.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"

#include <QDate>
#include <QList>
#include <QVariantList>
#include <QMap>
#include <QString>
#include <memory>
#include <tuple>

enum class TnTipoOperacao : int { Inserir = 0, Editar = 1, Excluir = 2 };

// One change of an entry handed to the running differences: the new values (insert, edit) and the
// old ones (edit, delete). An account of 0 is an empty side.
struct TnDifLctoCtb
{
    TnTipoOperacao Operacao = TnTipoOperacao::Inserir;
    QDate Data, DataOld;
    int CodigoEstab = 0, CodigoEstabOld = 0;
    qint64 ContaDeb = 0, ContaCred = 0, ContaDebOld = 0, ContaCredOld = 0;
    Decimal Valor, ValorOld;
    QString Tipo, TipoOld;    // TIPOLANCAMENTO; every type counts
};

class TnDMValorSaldoDebCred : public TnDM
{
public:
    enum TipoDiferenca { tdCorrente = 0, tdDia = 1, tdUsuario = 2, tdLote = 3, tdTransacao = 4 };

    TnDMValorSaldoDebCred();
    ~TnDMValorSaldoDebCred() override;
    // The module made by name, as its callers make it, with their suffix; when the class cannot be
    // made: Exception "Não foi possível criar o cálculo das diferenças entre débitos e créditos (...)".
    static std::unique_ptr<TnDMValorSaldoDebCred> CriarPorNome(TnDM* owner, const QString& sufixo);

    // ---- selection
    void SetTipoDefirenca(int tipo) { m_tipo = tipo; }
    int TipoDefirenca() const { return m_tipo; }
    void SetUsaAtualizacaoExternalVars(bool v) { m_usaExternalVars = v; }
    // Company and period from gCodigoEmpresaAtiva, gDATALCTOCTB_MAIORIGUAL, gDATALCTOCTB_MENORIGUAL.
    void CarregarExternalVars();
    void SetCodigoEmpresa(int empresa);
    int CodigoEmpresa() const { return m_empresa; }
    void SetDataIni(const QDate& d) { m_ini = d; }   // null: open
    void SetDataFim(const QDate& d) { m_fim = d; }
    // Differences per branch: CFGEMPRESACTB.CONTROLAFECHAM = 2.
    bool PorEstab() const { return m_porEstab; }

    // Opens the kind set (reading the global values again while SetUsaAtualizacaoExternalVars).
    void Refresh();

    // ---- results: CODIGOEMPRESA, CODIGOESTAB, DATASALDO, CODIGOUSUARIO, CODIGOLOTECTB, TRANSCTB,
    // DESCRICAO, VALORDEB, VALORCRED, DIFERENCA
    void AbrirDiferencaGlobal();
    void AbrirDiferencaUsuario();
    void AbrirDiferencaLote();
    void AbrirDiferencaTransacao();
    TnClientDataSet& cdsDiferenca() { return *m_cdsDiferenca; }
    TnClientDataSet& cdsDiferencaTransacao() { return *m_cdsTransacao; }
    static QString TextoVazio();

    // Some day before `data` does not balance (the company's branch rule).
    bool VerificarDiferencaAnterior(int empresa, const QDate& data);

    // The groups of the current day row of `origem` by the detail asked, appended to `destino` under it,
    // each labelled in its field `campo`.
    enum Detalhe { dtOrigem, dtUsuario, dtLote, dtTransacao };
    void BuscarDiferencas(Detalhe detalhe, TnClientDataSet& origem, TnClientDataSet& destino, bool comZeradas = false,
                          const QString& campo = QStringLiteral("DESCRICAO"));
    void BuscarDiferencasOrigem(TnClientDataSet& o, TnClientDataSet& d, bool z = false, const QString& c = QStringLiteral("DESCRICAO"))
    {
        BuscarDiferencas(dtOrigem, o, d, z, c);
    }
    void BuscarDiferencasUsuario(TnClientDataSet& o, TnClientDataSet& d, bool z = false, const QString& c = QStringLiteral("DESCRICAO"))
    {
        BuscarDiferencas(dtUsuario, o, d, z, c);
    }
    void BuscarDiferencasLote(TnClientDataSet& o, TnClientDataSet& d, bool z = false, const QString& c = QStringLiteral("DESCRICAO"))
    {
        BuscarDiferencas(dtLote, o, d, z, c);
    }
    void BuscarDiferencasTransacao(TnClientDataSet& o, TnClientDataSet& d, bool z = false, const QString& c = QStringLiteral("DESCRICAO"))
    {
        BuscarDiferencas(dtTransacao, o, d, z, c);
    }

    // ---- running differences
    // A dataset with the result columns, for an insertion form's own movement.
    std::unique_ptr<TnClientDataSet> CriarCDSMovimentacao() const;
    static void ConfigurarFields(TnClientDataSet& ds);
    // The list recomputed from the rows of an entry dataset (DATALCTOCTB, CODIGOESTAB, CONTACTBDEB,
    // CONTACTBCRED, VALORLCTOCTB) into `destino` (the module's list when null).
    void CalcularDiferencas(TnClientDataSet& lctos, TnClientDataSet* destino = nullptr);
    // Takes the old values of the change out of their day and puts the new ones in, without reading
    // the database; a day back at 0 leaves the list.
    void CalcularDiferencaRecord(const TnDifLctoCtb& dif, TnClientDataSet* destino = nullptr);

private:
    using Chave = std::tuple<QDate, int>;   // day, branch (0 when per company)
    struct Somas { Decimal deb, cred; };

    void ExigirEmpresa() const;
    void LerRegraEstab();
    // DATASALDO, branch (0 per company), debits, credits of each day of the selection (`todos`),
    // or of the days that differ (found from their single-sided entries and opening balances)
    QList<QVariantList> SomasPorDia(bool todos) const;
    QString FiltroPeriodo(QVariantList& params, const char* coluna) const;
    void AbrirPorLcto(const char* coluna, TnClientDataSet& destino);
    void MontarLista(TnClientDataSet& destino, const QMap<Chave, Somas>& dias) const;
    void Somar(QMap<Chave, Somas>& dias, const QDate& data, int estab, qint64 deb, qint64 cred, const Decimal& valor, int sinal) const;

    int m_tipo = tdDia;
    bool m_usaExternalVars = false;
    int m_empresa = 0;
    QDate m_ini, m_fim;
    bool m_porEstab = false;
    QMap<Chave, Somas> m_dias;   // every day of the period's totals, kept by the running list
    std::unique_ptr<TnClientDataSetMem> m_cdsDiferenca, m_cdsTransacao;
};
