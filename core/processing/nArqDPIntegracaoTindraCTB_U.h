// Integration of the accounting data that a client system leaves in staging tables of the same
// database (RES_CON_SPED_*): descriptions, chart with its referential relation and sub-accounts,
// entries, opening balances, cost centres and managerial entries are merged into our tables,
// each copy one set-based statement, all of them in one transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QStringList>

class EDatabaseError;

class TnArqDPIntegracaoTindraCTB : public TnDMPowerParam
{
public:
    TnArqDPIntegracaoTindraCTB();

    void Executar() override;

    // One copy: staging table (alias o) and its filter, destination, match columns, constants
    // taking the place of some source columns, and an optional join.
    struct TnCopia
    {
        QString progresso;
        QString origem;
        QString filtro;
        QString destino;
        QStringList chave;
        QHash<QString, QString> constantes;
        QString juncao;
    };
    // The statements of one copy for the connection's engine (update the rows that exist,
    // insert the others); the entry insert takes the company (:pEmpresa) and its new keys
    // (:pChaves, a JSON list) as parameters.
    QStringList MontarMerge(const TnCopia& copia);
    // The message of a database error with its explanation (kind, table, constraint).
    static QString InterpretarErroBanco(const EDatabaseError& e);

    // 1 temporary destination tables, 0 the real ones, 2 statements only written to files.
    void SetCriarTemp(int v) { FCriarTemp = v; }

    // Origin code of the entries this integration writes (CODIGOORIGLCTOCTB).
    static const QString& CodigoOrigem();

    int FVersaoPlano = 0;
    QDate FDataInicial, FDataFinal;
    QString FTipo;
    int FCriarTemp = 0;
    qint64 FCount = 0;
    QString Fmsg;
    QString FMerge;
    QStringList FArquivos;     // files written with the statements

private:
    QList<TnCopia> Copias() const;
    void RodarCopia(const TnCopia& copia);
    // The accounts, descriptions, cost centres or entries a copy needs and the registers lack;
    // raises a database error of kind 2 naming the table when any is missing.
    void ConferirFaltantes(const TnCopia& copia);
    QVariantMap Parametros() const;
    bool Tem(char digito) const { return FTipo.contains(QLatin1Char(digito)); }
    QString Destino(const QString& tabela) const { return FCriarTemp == 1 ? QStringLiteral("TMP") + tabela : tabela; }
};
