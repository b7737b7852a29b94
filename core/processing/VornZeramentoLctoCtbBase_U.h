// Closing of result accounts ("zeramento"): on a base date the balances of the accounts of the
// configured groups are moved into the counterpart account, and optionally the counterpart and
// its siblings are transferred to the profit or the loss account. The template of that run;
// the variants say where branch and currency rows come from and how an entry is written.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NFieldMapper_U.h"
#include "host/framework/NMensagem_U.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TnClientDataSet;
class TnDMPowerParam;
class TnFraProgresso;
class TnUtilNaturezaGrupoContaPlanoEspecifico;

// Columns the closing reads of each dataset.
struct TMapSaldoCtb : TnFieldMap
{
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa SALDOATUAL{this, "SALDOATUAL"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
};

struct TMapEmpresa
{
    int CODIGOEMPRESA = 0;
    QString NOMEEMPRESA;
};

struct TMapEstabMoeda
{
    int CODIGOESTAB = 0;
    int CODIGOMOEDA = 0;
};

struct TMapCfgZeramento
{
    qint64 CONTACTBCONPART = 0;
    int CODIGOHISTCTBCONREST = 0;
    QString COMPLHISTCONPART;
    int CODIGOHISTCTBCONPART = 0;
    QString COMPLHISTCONREST;
    int TIPOLCTOCTB = 0;
    QString GERALCTOAUTO;
    QString ZERAGRUPO[9];
    QString ZERAGRUPOOUTROS;
};

struct TMapPlanoEspec
{
    QString DESCRCONTA;
    QString CLASSIFCONTA;
    QString APELIDOCONTA;
};

// What the closing processes (accounting and managerial, and their cancellations) share.
namespace VornZeramento {
// "Empresa: 0001 - NAME", the title of a company's node in the message tree.
QString TituloEmpresa(int codigoEmpresa, const QString& nome);
// The text of an exception (its message for the host's own).
QString MensagemDe(const std::exception& e);
// The company opts for IFRS with an option dated on or before `data`.
bool OptouIFRSAte(int codigoEmpresa, const QDate& data);
// The company's fiscal year (CFGEMPRESACTB) is set and holds `data`; else an Exception with the
// host's message for the first check that fails.
void ChecarExercicio(int codigoEmpresa, const QDate& data);
} // namespace VornZeramento

class TVornZeramentoLctoCtbBase
{
public:
    TVornZeramentoLctoCtbBase();
    virtual ~TVornZeramentoLctoCtbBase();
    TVornZeramentoLctoCtbBase(const TVornZeramentoLctoCtbBase&) = delete;
    TVornZeramentoLctoCtbBase& operator=(const TVornZeramentoLctoCtbBase&) = delete;

    // ---- properties, set before Executar
    QString Empresas() const { return FEmpresas; }
    void SetEmpresas(const QString& v) { FEmpresas = v; }
    QString CodigoEstab() const { return FCodigoEstab; }
    void SetCodigoEstab(const QString& v) { FCodigoEstab = v; }
    QDate DataBase() const { return FDataBase; }
    void SetDataBase(const QDate& v) { FDataBase = v; }
    QString ComplHistCtb() const { return FComplHistCtb; }
    void SetComplHistCtb(const QString& v) { FComplHistCtb = v; }
    int TipoSaldoCtb() const { return FTipoSaldoCtb; }
    void SetTipoSaldoCtb(int v) { FTipoSaldoCtb = v; }
    ITreeMessager* MsgTreeLista() const { return FMsgTreeLista; }
    void SetMsgTreeLista(ITreeMessager* v) { FMsgTreeLista = v; }
    // The caller's progress frame (one of the run's own when none is given).
    void SetProgresso(TnFraProgresso* v) { m_progressoExterno = v; }

    // Walks the selected companies and balance types. Each pass stands or falls alone
    // (a savepoint of its own); a company whose run the user cancels is left untouched.
    void Executar();

    // Passes that wrote their entries, and those that failed, in the last run.
    int PassesConcluidos() const { return m_passesConcluidos; }
    int PassesComErro() const { return m_passesComErro; }

protected:
    // ---- the ten steps, in slot order
    virtual QString PegarSqlEstabMoeda() = 0;
    virtual QString PegarFiltroEstab(int codigoEstab) = 0;
    virtual int GravarLctosPendentes(const QString& mensagem) = 0;
    virtual void PrepararZeramento();
    virtual void AbrirEstabMoeda();
    virtual void GerarLctoZeramento(int natureza) = 0;
    virtual void GerarLctoTransferencia(bool lucro) = 0;
    virtual void GerarNovoPeriodoUsuario(int codigoEmpresa) = 0;
    virtual void AtualizarPeriodoIFRS() = 0;
    virtual void FinalizarZeramento();
    // Drops entries prepared and not written (after a failed pass).
    virtual void DescartarPendentes() {}

    // ---- shared operations
    bool EhOptanteSPEDContabil();
    QString PegarTipoLancamento();
    // " Tipo Saldo: Societário. " / " Tipo Saldo: Fiscal. " for LS / LF entries, else empty.
    QString TextoTipoSaldo();
    static bool ContemVariavelConta(const QString& modelo);
    QString MontarComplHistConta(const QString& modelo, qint64 conta);
    // The company opts for IFRS, and opted by the base date.
    bool EhOptanteIFRS(int codigoEmpresa);
    bool OptouIFRSAteDataBase(int codigoEmpresa);
    // A line under the current company's node.
    TnNoMensagem Msg(int tipo, const QString& texto);

    // ---- state of the run
    int EmpresaAtual() const { return m_empresa.CODIGOEMPRESA; }
    const TMapEmpresa& DadosEmpresa() const { return m_empresa; }
    const TMapEstabMoeda& EstabMoedaAtual() const { return m_estabMoeda; }
    const TMapCfgZeramento& CfgZeramento() const { return m_cfg; }
    TMapSaldoCtb& SaldoAtual() { return *FMapSaldoCtb; }
    // Passes of the current company that wrote their entries.
    int PassesDaEmpresa() const { return m_passesDaEmpresa; }

    bool FCancelar = false;
    QString FOldSqlEstabMoeda;
    QString FFiltroClassifGrupos;
    TnFraProgresso* FProgresso = nullptr;
    int FQtdLctosZeramento = 0;
    int FQtdLctosAutomatico = 0;
    QString FClassifConPart;
    std::unique_ptr<TnDMPowerParam> FDMGerarSaldo;
    QStringList FLstTipoSaldoCtb;
    bool FTemDireitoCriarNovoPeriodo = false;
    QString FTipoSaldo;
    std::vector<TMapEmpresa> curEmpresa;
    QHash<int, TMapCfgZeramento> curCfgZera;
    QHash<qint64, TMapPlanoEspec> curPlanoEspec;
    std::unique_ptr<TnClientDataSet> cdsSaldoContasAux;
    TnClientDataSet* cdsSaldoContasCtb = nullptr;
    TnUtilNaturezaGrupoContaPlanoEspecifico* curNaturezaGrupoConta = nullptr;
    TMapSaldoCtb* FMapSaldoCtb = nullptr;
    ITreeMessager* FMsgTreeLista = nullptr;
    QString FEmpresas;
    QDate FDataBase;
    QString FComplHistCtb;
    int FTipoSaldoCtb = 0;
    QString FCodigoEstab;
    TnNoMensagem FEmpItem = nmRaiz;
    qint64 FTransacao = 0;
    qint64 FContaCtbPrej = 0;
    qint64 FContaCtbLucro = 0;
    int FCodigoHistDebPrej = 0;
    int FCodigoHistCreLucro = 0;
    std::vector<TMapEstabMoeda> curEstabMoeda;

private:
    void ExecutarEmpresa();
    void ExecutarPasse();
    void ChecarContrapartida();
    void LerLucroPrejuizo();
    void AbrirPlanoEspec();
    void Zerar();
    void Transferir();
    void ConsultarSaldos(const QString& filtroClassif);
    QStringList ListaTipoSaldo(int codigoEmpresa);

    std::unique_ptr<TMapSaldoCtb> m_mapSaldo;
    TMapEmpresa m_empresa;
    TMapEstabMoeda m_estabMoeda;
    TMapCfgZeramento m_cfg;
    int m_planoDaEmpresa = -1;
    std::unique_ptr<TnFraProgresso> m_progressoProprio;
    TnFraProgresso* m_progressoExterno = nullptr;
    std::function<void()> m_cancelarAnterior;
    int m_passesConcluidos = 0;
    int m_passesComErro = 0;
    int m_passesDaEmpresa = 0;
};
