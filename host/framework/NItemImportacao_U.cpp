// Import item: the strict ".nli" reader and the rows it appends to its register.
#include "host/framework/NItemImportacao_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NValorImportado_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NGerenteImportacao_U.h"
#include "host/framework/Nutilform_U.h"

#include <QFile>
#include <QScopeGuard>

namespace {

// Accepts whole numbers above zero, with blanks around them: " 12 " gives 12, while "0", "-3" and
// "4x" are refused. Positions, lengths and indexes in a layout therefore start at 1.
bool Inteiro(const QString& t, int& v)
{
    bool ok = false;
    v = t.trimmed().toInt(&ok);
    return ok && v > 0;
}

} // namespace

// Deleter of m_dm: the module is released through Nutilform, not by a plain delete.
void TnItemImportacao::Liberar::operator()(TnDMClientDataSet* dm) const
{
    Nutilform::DestruirDMDefinitivo(dm);
}

TnItemImportacao::TnItemImportacao(TnGerenteImportacao* gerente, int indice) : m_gerente(gerente), m_indice(indice) {}
TnItemImportacao::~TnItemImportacao() = default;

// Does not return, so the callers can go on after a check as if it had passed.
void TnItemImportacao::Recusar(int linha, const QString& motivo) const
{
    throw Exception(QStringLiteral("Leiaute \"%1\", linha %2: %3").arg(m_arquivo).arg(linha).arg(motivo));
}

// Parses one entry of the fields section. It reads m_delimitador and m_parametros, so
// CarregarLayout calls it after the whole file has been read. The value is either "mestre:" or
// "param:" with a source name, or a position, a type and an optional format split by bars.
void TnItemImportacao::LerCampo(int linha, const QString& nome, const QString& valor)
{
    TnCursorLayoutField c;
    c.Nome = nome.toUpper();
    c.LinhaLayout = linha;
    // Names are compared in upper case, so "Codigo" and "CODIGO" count as the same field.
    for (const TnCursorLayoutField& o : m_campos)
        if (o.Nome == c.Nome)
            Recusar(linha, QStringLiteral("campo \"%1\" repetido.").arg(nome));
    const QString v = valor.trimmed();
    if (v.startsWith(QLatin1String("mestre:"), Qt::CaseInsensitive) || v.startsWith(QLatin1String("param:"), Qt::CaseInsensitive)) {
        const bool mestre = v.startsWith(QLatin1String("mestre:"), Qt::CaseInsensitive);
        c.Fonte = mestre ? TnFonteLayoutField::Mestre : TnFonteLayoutField::Parametro;
        // "mestre: codigo" gives the source CODIGO; the upper case matches the alias comparison
        // below.
        c.Origem = v.mid(v.indexOf(QLatin1Char(':')) + 1).trimmed().toUpper();
        if (c.Origem.isEmpty())
            Recusar(linha, QStringLiteral("origem do campo \"%1\" não informada.").arg(nome));
        // A parameter must be declared in this same layout. The name of a master field is not
        // checked here; Valor gives null when the master lacks it.
        if (!mestre && std::none_of(m_parametros.begin(), m_parametros.end(),
                                    [&](const TnParamImportacao& p) { return p.Alias.toUpper() == c.Origem; }))
            Recusar(linha, QStringLiteral("parâmetro \"%1\" não declarado.").arg(c.Origem));
        m_campos.push_back(c);
        return;
    }
    const QStringList partes = v.split(QLatin1Char('|'));
    // For example "11,8|Numero|2" has three parts: position, type and format.
    if (partes.size() < 2 || partes.size() > 3)
        Recusar(linha, QStringLiteral("campo \"%1\": use posição|tipo[|formato].").arg(nome));
    const QString tipo = partes[1].trimmed().toLower();
    static const QHash<QString, TnTipoLayoutField> tipos = {{QStringLiteral("texto"), TnTipoLayoutField::Texto},
                                                            {QStringLiteral("inteiro"), TnTipoLayoutField::Inteiro},
                                                            {QStringLiteral("numero"), TnTipoLayoutField::Numero},
                                                            {QStringLiteral("data"), TnTipoLayoutField::Data}};
    if (!tipos.contains(tipo))
        Recusar(linha, QStringLiteral("tipo \"%1\" desconhecido.").arg(partes[1].trimmed()));
    c.Tipo = tipos.value(tipo);
    // value(2) gives an empty string when there is no third part, so the format stays optional.
    c.Formato = partes.value(2).trimmed();
    int n = 0;
    // A number's format is its count of decimal places, 1 to 8. An explicit "0" is refused, since
    // Inteiro wants more than zero; leaving the format out is accepted.
    if (c.Tipo == TnTipoLayoutField::Numero && !c.Formato.isEmpty() && (!Inteiro(c.Formato, n) || n > 8))
        Recusar(linha, QStringLiteral("casas decimais \"%1\" inválidas.").arg(c.Formato));
    const QStringList pos = partes[0].split(QLatin1Char(','));
    if (m_delimitador.isEmpty()) {
        // Without a delimiter, the position is a start and a length, both counted from 1.
        if (pos.size() != 2 || !Inteiro(pos[0], c.Inicio) || !Inteiro(pos[1], c.Tamanho))
            Recusar(linha, QStringLiteral("posição \"%1\" inválida (início,tamanho).").arg(partes[0].trimmed()));
        // ends in 64 bits: a start and length near the int limit must not wrap
        const auto fim = [](const TnCursorLayoutField& f) { return qint64(f.Inicio) + f.Tamanho; };
        // Ranges exclude their end: start 1 and length 5 end at 6, so a field starting at 6 is
        // accepted and one starting at 5 overlaps. Master and parameter fields take no room in the
        // line and are skipped.
        for (const TnCursorLayoutField& o : m_campos)
            if (o.Fonte == TnFonteLayoutField::Linha && c.Inicio < fim(o) && o.Inicio < fim(c))
                Recusar(linha, QStringLiteral("o campo \"%1\" sobrepõe o campo \"%2\".").arg(nome, o.Nome));
    } else if (pos.size() != 1 || !Inteiro(pos[0], c.Indice)) {
        Recusar(linha, QStringLiteral("posição \"%1\" inválida (índice do campo).").arg(partes[0].trimmed()));
    }
    m_campos.push_back(c);
}

// Parses in two passes: the loop checks sections and keys and queues the fields, then the
// identifier and the fields are read with the delimiter and parameters known. The first error
// throws and leaves the item partly filled, so a layout is usable only after a normal return.
void TnItemImportacao::CarregarLayout(const QString& arquivo)
{
    // Set before anything can fail, because Recusar puts this name in its message.
    m_arquivo = arquivo;
    m_classe.clear();
    m_delimitador.clear();
    m_idInicio = m_idTamanho = 0;
    m_idValor.clear();
    m_campos.clear();
    m_parametros.clear();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o leiaute \"%1\": %2").arg(arquivo, f.errorString()));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QString secao;
    QString identificador;
    int linhaId = 0;
    // fields wait for the delimiter, which may follow them
    std::vector<std::pair<int, std::pair<QString, QString>>> campos;
    for (int i = 0; i < linhas.size(); ++i) {
        const int n = i + 1;
        // Trimming also removes the carriage return, so files with either line ending read the
        // same.
        const QString l = linhas[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        if (l.startsWith(QLatin1Char('['))) {
            if (!l.endsWith(QLatin1Char(']')))
                Recusar(n, QStringLiteral("seção mal formada."));
            secao = l.mid(1, l.size() - 2).trimmed().toLower();
            if (secao != QLatin1String("leiaute") && secao != QLatin1String("parametros") && secao != QLatin1String("campos"))
                Recusar(n, QStringLiteral("seção \"%1\" desconhecida.").arg(l));
            continue;
        }
        // The first equals sign splits the line; later ones belong to the value.
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // Covers both a line without the sign (-1) and one with an empty key (0).
        if (eq <= 0)
            Recusar(n, QStringLiteral("esperado chave=valor."));
        const QString chave = l.left(eq).trimmed();
        const QString valor = l.mid(eq + 1).trimmed();
        if (secao.isEmpty())
            Recusar(n, QStringLiteral("\"%1\" fora de uma seção.").arg(chave));
        if (secao == QLatin1String("leiaute")) {
            const QString k = chave.toLower();
            if (k == QLatin1String("classe"))
                m_classe = valor;
            else if (k == QLatin1String("delimitador"))
                m_delimitador = valor;
            else if (k == QLatin1String("identificador")) {
                identificador = valor;
                linhaId = n;
            } else
                Recusar(n, QStringLiteral("chave \"%1\" desconhecida.").arg(chave));
        } else if (secao == QLatin1String("parametros")) {
            const QStringList p = valor.split(QLatin1Char('|'));
            static const QHash<QString, TnTipoLayoutField> tipos = {{QStringLiteral("texto"), TnTipoLayoutField::Texto},
                                                                    {QStringLiteral("inteiro"), TnTipoLayoutField::Inteiro},
                                                                    {QStringLiteral("numero"), TnTipoLayoutField::Numero},
                                                                    {QStringLiteral("data"), TnTipoLayoutField::Data}};
            if (p.size() != 2 || p[0].trimmed().isEmpty() || !tipos.contains(p[1].trimmed().toLower()))
                Recusar(n, QStringLiteral("parâmetro \"%1\": use caption|Texto/Inteiro/Numero/Data.").arg(chave));
            // The alias keeps its case here; LerCampo raises it to upper case when it compares.
            m_parametros.push_back({chave, p[0].trimmed(), tipos.value(p[1].trimmed().toLower())});
        } else {
            campos.push_back({n, {chave, valor}});
        }
    }
    // An absent key has no line of its own, so the error names the last line of the file.
    if (m_classe.isEmpty())
        Recusar(int(linhas.size()), QStringLiteral("a classe do cadastro (classe=) não foi informada."));
    if (identificador.isEmpty())
        Recusar(int(linhas.size()), QStringLiteral("o identificador do registro (identificador=) não foi informado."));
    const QStringList id = identificador.split(QLatin1Char(','));
    if (m_delimitador.isEmpty()) {
        // Fixed width: "1,2,10" means that the two characters from position 1 must be "10". A
        // value whose size differs from the length could match no record and is refused.
        if (id.size() != 3 || !Inteiro(id[0], m_idInicio) || !Inteiro(id[1], m_idTamanho) || id[2].size() != m_idTamanho)
            Recusar(linhaId, QStringLiteral("identificador \"%1\" inválido (início,tamanho,valor).").arg(identificador));
        m_idValor = id[2];
    } else {
        // Delimited: "1,C" means that field 1 must be "C". There is no length, so m_idTamanho
        // stays 0.
        if (id.size() != 2 || !Inteiro(id[0], m_idInicio) || id[1].isEmpty())
            Recusar(linhaId, QStringLiteral("identificador \"%1\" inválido (índice,valor).").arg(identificador));
        m_idValor = id[1];
    }
    for (const auto& [n, kv] : campos)
        LerCampo(n, kv.first, kv.second);
    if (m_campos.empty())
        Recusar(int(linhas.size()), QStringLiteral("nenhum campo declarado."));
}

// The caller passes partes for a delimited record and null for a fixed width one. Positions from 1
// become offsets from 0 in both cases.
bool TnItemImportacao::Identifica(QStringView linha, const std::vector<QStringView>* partes) const
{
    // A record with too few fields is no match rather than an error. Blanks around the field are
    // ignored.
    if (partes)
        return size_t(m_idInicio - 1) < partes->size() && (*partes)[size_t(m_idInicio - 1)].trimmed() == m_idValor;
    // A line shorter than the identifier's range gives a shorter piece, which differs from the
    // value. Blanks count here.
    return linha.mid(m_idInicio - 1, m_idTamanho) == m_idValor;
}

// Creates the register once; later calls return at once and keep the same module.
void TnItemImportacao::CriarDataModule()
{
    if (m_dm)
        return;
    auto* dm = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDMNovo(m_classe));
    if (!dm)
        throw Exception(QStringLiteral("Leiaute \"%1\": a classe \"%2\" não é um cadastro.").arg(m_arquivo, m_classe));
    m_dm.reset(dm);
    // Screenless and import modes are set before the register is opened below.
    m_dm->ConfigurarSemTela();
    m_dm->SetImportacao(true);
    if (!m_dm->nClientDataSet->Active())
        m_dm->Abrir();
    // Checks the targets before any record is read, so a wrong name is reported at its layout line
    // and not at a data line.
    for (const TnCursorLayoutField& c : m_campos)
        if (!m_dm->nClientDataSet->FindField(c.Nome))
            Recusar(c.LinhaLayout, QStringLiteral("o cadastro \"%1\" não tem o campo \"%2\".").arg(m_classe, c.Nome));
}

// Must run before ImportarLinha: it opens the register and resolves the field pointers used for
// each record.
void TnItemImportacao::AntesImportar()
{
    CriarDataModule();
    TnClientDataSet* ds = m_dm->nClientDataSet.get();
    // a later file starts from the rows in the database (an earlier failed one left its rows)
    if (m_usado && ds->Active())
        ds->CancelUpdates();
    // On first use CriarDataModule has normally opened the register, so it is not opened twice. On
    // later uses it is read again.
    if (m_usado || !ds->Active())
        m_dm->Abrir();
    m_usado = true;
    // Holds the file line of each row, so that a refusal during validation or apply can still be
    // traced to its line.
    m_linhaTxt = ds->FindField(QStringLiteral("LINHATXT"));
    if (!m_linhaTxt) {
        m_linhaTxt = ds->AddField(QStringLiteral("LINHATXT"), ftInteger);
        // Without provider flags the added field takes no part in what is written to the database.
        m_linhaTxt->ProviderFlags = 0;
    }
    m_destinos.clear();
    // Kept in the order of m_campos, because ImportarLinha pairs the two by index.
    for (const TnCursorLayoutField& c : m_campos)
        m_destinos.push_back(ds->FieldByName(c.Nome));
    m_erros = 0;
    m_registros = 0;
    m_chaves.clear();
}

void TnItemImportacao::Proximo() { ++m_registros; }

// A null result tells ImportarLinha to leave the field untouched.
QVariant TnItemImportacao::Valor(const TnCursorLayoutField& c) const
{
    switch (c.Fonte) {
    case TnFonteLayoutField::Mestre: {
        // Item 0 is the master, so it has no master of its own.
        if (m_indice == 0 || !m_gerente->Item(0).DataModule())
            return QVariant();
        // Reads the row on which the master's dataset stands now, so the master record has to be
        // imported before its details.
        TField* f = m_gerente->Item(0).DataModule()->nClientDataSet->FindField(c.Origem);
        return f && !f->IsNull() ? f->Value() : QVariant();
    }
    case TnFonteLayoutField::Parametro: return m_gerente->Parametro(c.Origem);
    case TnFonteLayoutField::Linha: break;
    }
    // The field's text is cut from the current record by position or index, then converted to its
    // declared type.
    return c.Converter(c.Texto(m_gerente->LinhaTexto(), m_gerente->Partes()));
}

// Turns the manager's current record into one posted row. A failure drops the row and either ends
// the import or is reported, depending on PermitirErros.
void TnItemImportacao::ImportarLinha()
{
    TnClientDataSet* ds = m_dm->nClientDataSet.get();
    // Name of the field being filled, kept outside the try so that the handler can report it.
    QString campo;
    try {
        // A row still open from before is dropped, so that Append does not try to post it.
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        ds->Append();
        for (size_t i = 0; i < m_campos.size(); ++i) {
            campo = m_campos[i].Nome;
            const QVariant v = Valor(m_campos[i]);
            // A null value leaves what Append put in the field, such as a default.
            if (!v.isNull())
                Nutilimportacao::Atribuir(*m_destinos[i], v);
        }
        // From here on an error concerns the whole row, so the last field must not be blamed for
        // it.
        campo.clear();
        m_linhaTxt->SetValue(m_gerente->LinhaAtual());
        ds->Post();
        // Runs after the post, so keys of refused rows do not count.
        GuardarChaves();
    } catch (const EAbort&) {
        // An abort is passed on unchanged: it is neither counted nor reported as a refused record.
        throw;
    } catch (const Exception& e) {
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        ++m_erros;
        // Without tolerance the first refused record ends the import, with the line and, if known,
        // the field added to the message.
        if (!m_gerente->PermitirErros) {
            QString msg = e.Message() + QStringLiteral("\n na linha %1").arg(m_gerente->LinhaAtual());
            if (!campo.isEmpty())
                msg += QStringLiteral(" no campo ") + campo;
            throw Exception(msg);
        }
        m_gerente->DoErro(this, e.Message(), campo);
    }
}

// Counts and reports whatever PermitirErros says; unlike ImportarLinha, it throws nothing of its
// own.
void TnItemImportacao::RecusarRegistro(const QString& mensagem, const QString& campo, qint64 linha)
{
    ++m_erros;
    m_gerente->DoErro(this, mensagem, campo, linha);
}

// Keeps the highest key for each generator: rows with 5, 12 and 9 leave 12. DepoisImportar raises
// the generator to it.
void TnItemImportacao::GuardarChaves()
{
    for (TField* f : m_destinos) {
        const QString nome = Nutilimportacao::NomeSequence(*f);
        // Fields without a generator are not numbered and are left out.
        if (nome.isEmpty())
            continue;
        auto it = m_chaves.find(nome);
        if (it == m_chaves.end())
            m_chaves.insert(nome, f->AsLargeInt());
        else
            it.value() = std::max(it.value(), f->AsLargeInt());
    }
}

std::vector<qint64> TnItemImportacao::LinhasPendentes() const
{
    std::vector<qint64> linhas;
    TnClientDataSet* ds = m_dm->nClientDataSet.get();
    // NoRegistro runs the lambda with the given record in place, so m_linhaTxt reads that record's
    // line.
    for (nhdata::Registro* r : ds->Delta())
        ds->NoRegistro(r, [&] { linhas.push_back(m_linhaTxt->AsLargeInt()); });
    // Sorted so that front() is the earliest refused line, the one DepoisImportar names.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// The order matters: the register validates first, then the generators rise, then the rows are
// applied. A refused validation therefore leaves both generators and tables untouched by this
// method.
void TnItemImportacao::DepoisImportar()
{
    // The register was not created, so there is nothing to write.
    if (!m_dm)
        return;
    const bool permitir = m_gerente->PermitirErros;
    if (!m_dm->ValidarImportacao(m_dm.get())) {
        // every row of the register is refused: each named at its own line
        const QString msg = QStringLiteral("Importação recusada pelo cadastro \"%1\".").arg(m_classe);
        const std::vector<qint64> linhas = LinhasPendentes();
        if (!permitir)
            throw Exception(linhas.empty() ? msg : msg + QStringLiteral("\n na linha %1").arg(linhas.front()));
        // With no pending rows the refusal still counts once, reported without an explicit line.
        if (linhas.empty()) {
            ++m_erros;
            m_gerente->DoErro(this, msg, QString());
        }
        for (qint64 l : linhas) {
            ++m_erros;
            m_gerente->DoErro(this, msg, QString(), l);
        }
        return;
    }
    // keys the file gave: their generators move past them before any key is drawn
    for (auto it = m_chaves.cbegin(); it != m_chaves.cend(); ++it)
        Nutilsequence::ElevarSequence(ConexaoHost(), it.key(), it.value());
    // Emptied so that a second call does not raise the generators again.
    m_chaves.clear();
    // a row the database refuses is named at its line
    std::vector<std::pair<qint64, QString>> recusas;
    TnDataSetProvider& provedor = m_dm->nDataSetProvider;
    // The temporary handler refers to locals of this method, so the earlier one must be back
    // before it returns or throws.
    const TReconcileErrorEvent anterior = provedor.OnReconcileError;
    const auto restaurar = qScopeGuard([&] { provedor.OnReconcileError = anterior; });
    provedor.OnReconcileError = [&](TnClientDataSet*, const EDatabaseError& e, TUpdateKind, TReconcileAction& acao) {
        // Refusals are collected during the apply and reported after it, when the outcome is
        // known.
        recusas.push_back({m_linhaTxt->AsLargeInt(), e.Message()});
        acao = raSkip;
    };
    // all or nothing: the first refused row ends the apply and its transaction, so the rows
    // need no savepoint each (one statement a row, not three)
    TnDMConexao& con = ConexaoHost();
    const bool savepoints = con.SavepointPorComando();
    // The guard also restores the setting when the apply throws, since the connection is shared.
    const auto restaurarSavepoints = qScopeGuard([&] { con.SetSavepointPorComando(savepoints); });
    if (!permitir)
        con.SetSavepointPorComando(false);
    // -1 sets no limit on errors, so the other rows are still tried; 0 tolerates none.
    const int erros = m_dm->ApplyUpdates(permitir ? -1 : 0);
    // Nothing is reported through DoErro in this mode; the exception carries the first refusal and
    // its line.
    if (!permitir && !recusas.empty())
        throw Exception(recusas.front().second + QStringLiteral("\n na linha %1").arg(recusas.front().first));
    m_erros += erros;
    for (const auto& [linha, texto] : recusas)
        m_gerente->DoErro(this, texto, QString(), linha);
}
