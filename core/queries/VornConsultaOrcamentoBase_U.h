// Budget against realised month by month: one run of a budget generation per period, merged into
// four columns per month (budget, realised, balance, share realised), accumulated or not; the
// accounting and the managerial queries say how a period is run and merged.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TnpqPowerParam;
class TnDMPowerParam;
namespace VornOrcamentoRealizado { class TnPlanoOrcamento; }

enum TnTipoAcumular { taNaoAcumular = 0, taAcumularPeriodos = 1, taAcumularUltimoMes = 2 };

struct TParametros
{
    int CodigoEmpresa = 0;
    int CodigoMoeda = 0;              // always 0
    int CodigoIdioma = 0;             // always 0
    QString CodigoEstab;              // branch filter as typed
    QDate DataIniOrcado, DataFimOrcado, DataIniRealizado, DataFimRealizado;   // first days of their months
    QString TipoOrcamento;            // budget type(s) as typed
    int TipoConta = 0;                // 0 both, 1 synthetic, 2 analytic
    bool ImprimirZerado = false;      // list rows without budget
    bool ListarClassifConta = false;  // classification before the description
    TnTipoAcumular ListarAcumulado = taNaoAcumular;
    QString GrupoContaContabil;       // account classification filter
};

class TVornConsultaOrcamentoBase
{
public:
    TVornConsultaOrcamentoBase(TnpqPowerParam& pq, QString nomeDMConsulta);
    virtual ~TVornConsultaOrcamentoBase();

    void Executar(TnClientDataSet& ds);
    TnClientDataSet* GetCdsPeriodos() const { return FCdsPeriodos.get(); }
    const QList<QDate>& Periodos() const { return FLstPeriodo; }
    void ConfigurarFields();

    // The month name of a period's columns ("Março").
    static QString NomeMes(const QDate& periodo);

protected:
    // One merged row: the fixed cells and, per period, the four values (none where the row has no
    // values in that period).
    struct Linha
    {
        QString tipoConta, classif, classifDescricao;
        qint64 conta = 0, centro = 0;
        std::vector<std::optional<std::array<Decimal, 4>>> valores;
    };
    enum { vOrcado, vRealizado, vSaldo, vPercentual };

    virtual void CarregarPeriodo(const QDate& periodo) = 0;
    virtual void PreencherPeriodo(const QDate& periodo) = 0;
    virtual void CriarCamposFixos() = 0;
    virtual void ConfigurarCamposFixos() = 0;
    virtual void FiltrarOrcamento() = 0;
    virtual void Preparar();

    // Runs the generation class with `valores`; its result is FCdsOrcamento until the next period.
    TnClientDataSet& RodarGeracao(const std::vector<std::pair<const char*, QString>>& valores);
    // The start dates of period `p` (budget, realised) by the accumulation mode.
    std::pair<QDate, QDate> Inicios(const QDate& p) const;
    bool ForaDoRealizado(const QDate& p) const;
    // Merges one generation row into the row of `chave` (made when new) for period index `i`.
    void Somar(size_t i, const QString& chave, const std::function<void(Linha&)>& nova, const Decimal& orcado,
               const Decimal& realizado, const Decimal& saldo, const Decimal& percentual, bool fora);
    size_t IndicePeriodo(const QDate& p) const { return size_t(FLstPeriodo.indexOf(p)); }
    void AdicionarPeriodoNasColunas(const QDate& p);
    // What the two queries share, told by the generation's field names and whether rows are of a
    // cost centre too.
    struct TnCamposGeracao { QString orcado, realizado; bool centro; };
    void CriarCampos(bool centro);
    void ConfigurarCampos(bool centro);
    void Filtrar(const QString& campoOrcado);
    void Preencher(const QDate& periodo, const TnCamposGeracao& c);
    // Last day of the period's month, as date text.
    static QString UltimoDia(const QDate& periodo);
    QString Descricao(const QString& classif, const QString& descr) const;
    QString Texto(const char* alias) const;

    TnpqPowerParam* FNpqPowerParam;
    TParametros FParametros;
    QList<QDate> FLstPeriodo;
    TnClientDataSet* FClientDataSet = nullptr;
    TnClientDataSet* FCdsOrcamento = nullptr;
    std::unique_ptr<TnClientDataSet> FCdsPeriodos;
    QString FNomeDMConsulta;

private:
    void LerParametrosConsulta();
    void MontarPeriodos();
    void MontarBandas();
    void Escrever();

    std::shared_ptr<const VornOrcamentoRealizado::TnPlanoOrcamento> FPlano;   // read once for the periods
    std::vector<std::unique_ptr<TnDMPowerParam>> FGeracoes;   // each period's, released with the query
    std::vector<Linha> FLinhas;
    QHash<QString, size_t> FPorChave;
};
