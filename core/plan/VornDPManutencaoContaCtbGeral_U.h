// General person-account maintenance: every client (or supplier) account of a company is matched
// to the person of its group whose name its description gives, completely or by a phonetic name
// key; the user confirms or changes the person in a grid and the save moves each changed account
// to its person's reservation through the person-account maintenance.
#pragma once

#include "host/framework/NDMPowerParamTab_U.h"

#include <QHash>
#include <QString>
#include <vector>

class TVornDPManutencaoContaCtbGeral : public TnDMPowerParamTab
{
public:
    TVornDPManutencaoContaCtbGeral();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QString GetFormClass() override { return QStringLiteral("TVornFPManutencaoContaCtbGeral"); }
    void ValidarDado() override;
    // Fills the grid: the accounts, each with its candidate person.
    void Executar() override;
    // Runs the person-account maintenance for every changed row, each in its own transaction.
    void actGravarExecute() override;
    // Searches again, dropping the edits.
    void actCancelarExecute() override;
    // The person consultation (F6): the chosen person goes into the current row.
    void PesquisarPessoa();
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;

    // Phonetic key of a word ("Carroça" -> "KRK"); empty on any failure.
    static QString ChavePalavra(const QString& palavra);
    // Key of a name: "." and the key of each word but "Ltda" ("Casa das Tintas Ltda" -> ".KZ.D.TNT").
    static QString ChaveNome(const QString& nome);

private:
    // A person of the company's group, in the order of its federal registration.
    struct TPessoa
    {
        int codigo = 0;
        QString nome;
        qint64 reservada = 0;   // the reserved account of the chosen type
        QString chave;          // name key (partial search only)
    };
    // The persons read once per search, with the indexes the two searches filter by.
    struct TPessoas
    {
        std::vector<TPessoa> lista;
        QHash<QString, std::vector<int>> porNome;      // name -> positions
        QHash<QString, std::vector<int>> porPrefixo;   // start of a word key -> positions
        QHash<qint64, std::vector<int>> porReserva;    // reserved account -> positions
        std::vector<int> pontos;                       // the partial search's scores, by position (0 between accounts)
    };
    struct TCandidato
    {
        int pessoa = 0;     // 0: none
        int travada = 0;    // person already reserved for the account (0: none)
    };

    void CriarCampos();
    void LigarEventos();
    void LerParametros();
    void LerPessoas(int grupo, const QString& colunaReserva, bool chaves, TPessoas& p);
    TCandidato BuscaCompleta(const TPessoas& p, const QString& descricao, qint64 conta) const;
    TCandidato BuscaParcial(TPessoas& p, const QString& descricao, qint64 conta) const;
    void AplicarOperacao();

    int FCodigoEmpresa = 0;
    int FTipoConta = 1;
    int FTipoPesquisa = 1;
    int FTipoOperacao = 0;
};
