// Fields and composed history shared by the journal-entry consultations.
#include "entry/consultations/VornConsultaLctoCtb_U.h"

#include "host/core/Nutil_U.h"

namespace VornConsultaLctoCtb {

// Supplies the journal-entry consultations with their field definitions, history text and menu
// entry. A consultation builds its list with CamposLctoCtb, adds its own fields with CampoConsulta
// and has HISTORICO filled through ComporHistoricoNaBusca. IndexarPorTransacao works on the client
// dataset, so it is called once that exists.
TnCampoCadastro CampoConsulta(const char* nome, TFieldType tipo, int tamanho, const char* caption)
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

// Maps a column name to its definition through a chain of comparisons. Captions are given here for
// some fields, while others name only a dictionary entry.
TnCampoCadastro CampoLctoCtb(const QString& nome, const QString& itensTipo)
{
    // Names are compared in upper case, so "DataLctoCtb" and "DATALCTOCTB" give the same field.
    const QByteArray n = nome.toUpper().toLatin1();
    if (n == "CODIGOEMPRESA")
        return CampoConsulta("CODIGOEMPRESA", ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOEMPRESA"));
    if (n == "CHAVELCTOCTB")
        return CampoConsulta("CHAVELCTOCTB", ftInteger).Requerido().Dicionario(QStringLiteral("CHAVELCTOCTB"))
            .AutoIncrementar(QStringLiteral("DYN_GENCHAVELCTOCTB(CODIGOEMPRESA)"));
    if (n == "TRANSCTB")
        return CampoConsulta("TRANSCTB", ftLargeint, 0, "Transação").Dicionario(QStringLiteral("TRANSCTB"));
    if (n == "DATALCTOCTB")
        return CampoConsulta("DATALCTOCTB", ftDate, 0, "Data").Requerido().Formato(QStringLiteral("dd/mm/yyyy - dddd"))
            .Hint(QStringLiteral("Data do lançamento contábil"));
    // Debit and credit accounts share one dictionary entry and differ only in name and caption.
    if (n == "CONTACTBDEB")
        return CampoConsulta("CONTACTBDEB", ftLargeint, 0, "Debite").Dicionario(QStringLiteral("CONTACTB"));
    if (n == "CONTACTBCRED")
        return CampoConsulta("CONTACTBCRED", ftLargeint, 0, "Credite").Dicionario(QStringLiteral("CONTACTB"));
    if (n == "CODIGOLOTECTB")
        return CampoConsulta("CODIGOLOTECTB", ftInteger).Dicionario(QStringLiteral("CODIGOLOTECTB"));
    if (n == "VALORLCTOCTB")
        return CampoConsulta("VALORLCTOCTB", ftFMTBcd, 2, "Valor R$").Precisao(18).Requerido()
            .Formato(QStringLiteral("#,##0.00")).Hint(QStringLiteral("Valor do Lançamento Contábil"));
    if (n == "CODIGOESTAB")
        return CampoConsulta("CODIGOESTAB", ftSmallint).Requerido().Dicionario(QStringLiteral("CODIGOESTAB"));
    // The dictionary entry has a different name from the column here.
    if (n == "CODIGOHISTCTB")
        return CampoConsulta("CODIGOHISTCTB", ftSmallint).Dicionario(QStringLiteral("CODIGOHISTCTBATIVO"));
    if (n == "COMPLHIST")
        return CampoConsulta("COMPLHIST", ftString, 300, "Complemento").Hint(QStringLiteral("Complemento do histórico contábil"));
    // Read-only and left out of saving, because its text is composed from other columns while the
    // rows are fetched.
    if (n == "HISTORICO")
        return CampoConsulta("HISTORICO", ftString, kTamanhoHistorico, "Histórico").SomenteLeitura().NaoGravar();
    // The only field that uses itensTipo, a list such as "Normal=LN;Fiscal=LF" that pairs each
    // caption with its two-character code.
    if (n == "TIPOLANCAMENTO")
        return CampoConsulta("TIPOLANCAMENTO", ftFixedChar, 2, "Tipo Lançamento").Requerido().Itens(itensTipo);
    // A name not listed above raises no error: it becomes a plain string field without size or
    // caption, so a column of another type has to be added with CampoConsulta.
    return TnCampoCadastro(nome.toUpper(), ftString);
}

// Keeps the order of the names given.
std::vector<TnCampoCadastro> CamposLctoCtb(const QStringList& nomes, const QString& itensTipo)
{
    std::vector<TnCampoCadastro> campos;
    for (const QString& n : nomes)
        campos.push_back(CampoLctoCtb(n, itensTipo));
    return campos;
}

// Cuts first and pads afterwards, so the result has exactly 300 characters: a text of 350 loses
// its last 50, and one of 40 gains 260 blanks.
QString HistoricoComposto(const QString& descricao, const QString& complemento)
{
    return Nutil::MontarHist(descricao, complemento).left(kTamanhoHistorico).leftJustified(kTamanhoHistorico, u' ');
}

// Installs a callback that builds HISTORICO for each fetched row. The query must also return the
// description column and COMPLHIST, since both are read from that row.
void ComporHistoricoNaBusca(TnSQLDataSet& sql, const QString& colunaDescricao)
{
    // The column name is captured by value because the callback is used after this function has
    // returned.
    sql.SetOnGetFieldData({QStringLiteral("HISTORICO")},
                          [colunaDescricao](const QString&, QVariant& valor, const auto& coluna) {
                              try {
                                  valor = HistoricoComposto(coluna(colunaDescricao).toString(),
                                                            coluna(QStringLiteral("COMPLHIST")).toString());
                                  return true;
                              } catch (...) {
                                  // The exception stops here, so one row that cannot be composed
                                  // does not interrupt the reading of the others.
                                  return false;
                              }
                          });
}

void IndexarPorTransacao(TnClientDataSet& ds)
{
    ds.SetLogChanges(false);
    // The first text is the name of the index, the second the field it sorts by.
    ds.AddIndex(QStringLiteral("Transação Contábil"), QStringLiteral("TransCtb"));
}

// Only category and caption vary between consultations; the package and the switched-off rights
// control are the same for each.
TnMenuClasse Menu(const QString& categoria, const QString& caption)
{
    TnMenuClasse m;
    m.categoria = categoria;
    m.caption = caption;
    m.pacote = QStringLiteral("Entry");
    m.controlaDireito = false;
    return m;
}

} // namespace VornConsultaLctoCtb
