// Change of the group masks of a chart (standard plan, a company's own plan, a company's cost
// centres): every classification of the changed groups is re-cut to the new level widths with
// each level keeping its number, never renumbered; rows and masks change together or not at all.
#pragma once

#include "core/plan/WoconstsAlterarClassif_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QStringList>
#include <QVariantMap>

// The tables of one member: the configuration row with MASCGRUPO1..9 and the rows re-cut, both
// keyed first by the owner (plan or company).
struct TnTabelasAlterarClassif
{
    Woconsts::TPlano plano;
    QString tabelaCfg;   // CFGPLANOPADRAO
    QString dono;        // CODIGOPADRAO, owner column of both tables
    QString tabela;      // PLANOPADRAO
    QString codigo;      // CONTACTB, the row's code beside the owner
    QString classif;     // CLASSIFCONTA
};

class TVornDPAlterarClassifPlano : public TnDMPowerParam
{
public:
    // The classification laid on `mascara` level by level: each level's number, zeros on its left
    // up to the width of the mask's level, through the host's formatter.
    static QString Recortar(const QString& mascara, const QString& classificacao);
    // Both classifications have the same levels with the same numbers (a non-number reads as -1).
    static bool MesmosNiveis(const QString& antiga, const QString& nova);

    // Confirmation, then the re-cut and the masks in one transaction.
    void Executar() override;
    // Rows re-cut by the last run.
    int Alteradas() const { return m_alteradas; }

protected:
    explicit TVornDPAlterarClassifPlano(TnTabelasAlterarClassif tabelas);
    // The nine pNewMascGrupo parameters; `objeto` ends their hints ("do plano de contas padrão").
    void AdicionarParametrosMascara(const QString& objeto);
    // The owner whose rows change.
    virtual int Dono() = 0;
    // Run for the propagation of a standard plan: no mask checks, no question, masks not stored
    // (the caller stores them), no closing advice.
    virtual bool Automatico() { return false; }
    // A further condition on the rows re-cut, with its parameters.
    virtual QString CondicaoLinhas(QVariantMap& params) { return QString(); }
    virtual QString MensagemConcluida() { return QStringLiteral("Operação concluída!"); }
    // The owner's nine current masks ("" for null); false without a configuration row or group 1.
    bool LerMascarasAtuais(int dono);
    QString Texto(Woconsts::TPapel papel) const { return Woconsts::AlterarEstr::Texto(m_tabelas.plano, papel); }
    void Mensagem(int tipo, const QString& texto);

private:
    struct TLinha
    {
        QVariant codigo;
        QString classif;
    };
    // The new masks of the changed groups ("" for the others); refuses a wrong mask.
    QStringList MascarasNovas();
    QList<TLinha> Selecionar(int dono, const QStringList& novas);
    bool Confirmar();
    void RecortarLinhas(int dono, const QList<TLinha>& linhas, const QStringList& novas);
    void GravarMascaras(int dono, const QStringList& novas);

    TnTabelasAlterarClassif m_tabelas;
    QStringList m_atuais;
    int m_alteradas = 0;
};
