// Customer and supplier group accounts: reserves, for every person without one in a group of
// customers and suppliers (GRUPESSOACONTACTB), a customer and a supplier account inside the
// group's intervals (by the next free numbers, by the person's code or by the accounts already in
// the companies' charts), and re-aligns head office and branches that share a tax-number root.
// Class: TVornDPGerarGruPessoaContaCtb.
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <QHash>
#include <QString>

class TVornDPGerarGruPessoaContaCtb : public TnDMPowerParam
{
public:
    TVornDPGerarGruPessoaContaCtb();

    // Properties settable by name; they mirror the parameters.
    bool ValidarDescricao() const { return FValidarDescricao; }
    void SetValidarDescricao(bool v);
    QString CodigoPessoa() const { return FCodigoPessoa; }
    void SetCodigoPessoa(QString v);
    int CodigoGrupo() const { return FCodigoGrupo; }
    void SetCodigoGrupo(int v);
    int TipoOperacao() const { return FTipoOperacao; }
    void SetTipoOperacao(int v);
    bool IgnoraPerguntas() const { return FIgnoraPerguntas; }
    void SetIgnoraPerguntas(bool v) { FIgnoraPerguntas = v; }
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    // Tax-number key of a person: type 1 the whole number, type 2 its root (first 10 characters);
    // "" for other types and for numbers whose digits read as 0.
    static QString ChaveInscricao(int tipoInscr, const QString& inscricao);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // Whether the user cancelled the run through its progress frame.
    bool Cancelou() const { return FCancelar; }

private:
    struct Contas
    {
        qint64 cli = 0;
        qint64 forn = 0;
    };
    struct Candidata
    {
        qint64 conta = 0;
        QString descricao;
    };
    void Reservar(int grupo);
    void Realinhar(int grupo);
    bool LerIntervalos(int grupo);
    void CarregarCandidatas(int grupo);
    // Operation 3: the first candidate named `nome` inside [ini, fim] that passes the description check.
    qint64 ContaCandidata(const QList<Candidata>& lista, const QString& nome, qint64 ini, qint64 fim, int grupo);
    // Operation 4: the next number of a side not reserved in the group, from `desde`, inside its interval.
    qint64 ProximaLivre(int grupo, const QString& coluna, qint64 desde, qint64 ini, qint64 fim);
    [[noreturn]] void Estourou(int grupo, bool cliente, qint64 conta) const;
    TnFraProgresso* IniciarProgresso(const QString& texto);

    double FIntCliIni = 0, FIntCliFim = 0, FIntForIni = 0, FIntForFim = 0;
    bool FCancelar = false;
    bool FValidarDescricao = false;
    QString FCodigoPessoa;
    int FCodigoGrupo = 0;
    int FTipoOperacao = -1;
    bool FIgnoraPerguntas = false;
    QList<Candidata> cdsContaCli, cdsContaFor;
    QHash<QString, Contas> nClientDataSetMem;   // the group's reservations by tax-number key
};
